// The linked sets of texts, sorted and unsorted.
#include "core/base/item_sets.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The item sets hang in the global list FirstIS, ActIS and LastIS. SetUp refuses to start when an
// earlier test left sets behind, and TearDown deletes from the head until the list is empty, then
// expects the cursor and tail to be null as well.
struct ItemSets : ::testing::Test {
    void SetUp() override { ASSERT_EQ(FirstIS, nullptr) << "a test left item sets behind"; }
    void TearDown() override
    {
        while (FirstIS)
            Del_ISItem(FirstIS);
        EXPECT_EQ(ActIS, nullptr);
        EXPECT_EQ(LastIS, nullptr);
    }

    TItemSet* newSet(bool sorted)
    {
        // Crt_ISItem makes the new set the current one (ActIS), which is why it is read straight
        // afterwards. VSorted must be set before any text is added.
        EXPECT_TRUE(Crt_ISItem(true));
        ActIS->VSorted = sorted;
        return ActIS;
    }

    // Walking the texts in both directions and comparing the results catches any VorSIS or NachSIS
    // link that disagrees with its partner.
    static QStringList texts(const TItemSet* set)
    {
        QStringList forward;
        for (TStringItemSet* rec = set->FirstSIS; rec; rec = rec->NachSIS)
            forward << rec->VDaten;
        QStringList backward;
        for (TStringItemSet* rec = set->LastSIS; rec; rec = rec->VorSIS)
            backward.prepend(rec->VDaten);
        EXPECT_EQ(forward, backward) << "links disagree";
        return forward;
    }

    // Crt_SISItem is expected to return true even when it drops a duplicate, as the second "B" in
    // the next test shows.
    static void add(TItemSet* set, const QStringList& items, bool duplicates, bool atLast = true)
    {
        for (const QString& item : items)
            EXPECT_TRUE(Crt_SISItem(set, item, duplicates, atLast)) << item.toStdString();
    }
};

TEST_F(ItemSets, SortedSetWithoutDuplicates)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}, false);
    // With duplicates refused, the second "B" is dropped, and sorting puts "A" first.
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(ItemSets, SortedSetPutsAnEqualTextAfterTheOthers)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}, true);
    ASSERT_TRUE(Crt_SISItem(set, QStringLiteral("B"), true, true));
    // The text just added becomes the set's cursor, so its neighbours show where it went.
    TStringItemSet* added = set->ActSIS;
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("C")}));
    // The new "B" sits after the existing "B", not before it.
    EXPECT_EQ(added->VorSIS->VDaten, QStringLiteral("B"));
    EXPECT_EQ(added->NachSIS->VDaten, QStringLiteral("C"));
}

TEST_F(ItemSets, SortedByCharacterCode)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("a"), QStringLiteral("Ä"), QStringLiteral("Z"), QStringLiteral("B"), QStringLiteral("ab")},
        false);
    // Texts are compared by UTF-16 code: capitals come before lower case, "a" comes before "ab"
    // because it is a prefix, and 'Ä' (U+00C4) comes after all of the ASCII letters.
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("a"), QStringLiteral("ab"),
                                       QStringLiteral("Ä")}));
}

TEST_F(ItemSets, UnsortedSetKeepsTheOrderOfAdding)
{
    TItemSet* set = newSet(false);
    add(set, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C")}, true);
    // With atLast false, the text is put at the head of an unsorted set and becomes its cursor.
    ASSERT_TRUE(Crt_SISItem(set, QStringLiteral("first"), true, false));
    EXPECT_EQ(set->ActSIS, set->FirstSIS);
    EXPECT_EQ(texts(set),
              (QStringList{QStringLiteral("first"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(ItemSets, UnsortedSetWithoutDuplicatesFindsAnEqualTextAnywhere)
{
    TItemSet* set = newSet(false);
    // The check for equal texts covers the whole unsorted set: the last "C" is matched against the
    // first record, not only against its neighbour.
    add(set, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("C")}, false);
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
}

TEST_F(ItemSets, TextsAreCutTo255Characters)
{
    TItemSet* set = newSet(true);
    const QString longText(300, u'x');
    // Both texts are cut to 255 characters, so the second copy equals the first and is dropped as
    // a duplicate.
    add(set, {longText, longText}, false);
    ASSERT_EQ(texts(set).size(), 1);
    EXPECT_EQ(set->FirstSIS->VDaten.size(), 255);
}

TEST_F(ItemSets, FindStopsAtTheFirstGreaterOrEqualText)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}, false);
    TStringItemSet* found = nullptr;
    // True means the search stopped at a greater text or at the end; found is that stop point,
    // here "C" for the absent "B".
    EXPECT_TRUE(Find_StringItemSet(set, QStringLiteral("B"), false, found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->VDaten, QStringLiteral("C"));
    // An equal text stops the search and gives false.
    EXPECT_FALSE(Find_StringItemSet(set, QStringLiteral("C"), false, found));
    EXPECT_EQ(found->VDaten, QStringLiteral("C"));
    // With the third argument true, equal texts are passed over, so the stop is the next greater
    // text, "E".
    EXPECT_TRUE(Find_StringItemSet(set, QStringLiteral("C"), true, found));
    EXPECT_EQ(found->VDaten, QStringLiteral("E"));
    EXPECT_TRUE(Find_StringItemSet(set, QStringLiteral("F"), false, found));
    EXPECT_EQ(found, nullptr);
    // An empty text and a null set both give false, with found left null.
    EXPECT_FALSE(Find_StringItemSet(set, QString(), false, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(Find_StringItemSet(nullptr, QStringLiteral("A"), false, found));
    EXPECT_FALSE(Crt_SISItem(nullptr, QStringLiteral("A"), false, true));
}

TEST_F(ItemSets, DeletingTextsAndSets)
{
    TItemSet* first = newSet(false);
    TItemSet* second = newSet(true);
    add(first, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, true);
    add(second, {QStringLiteral("X")}, true);

    TStringItemSet* b = first->FirstSIS->NachSIS;
    first->ActSIS = b;
    // Deleting the cursor record moves the cursor on to its successor, "C".
    Del_SISItem(first, b);
    EXPECT_EQ(texts(first), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(first->ActSIS->VDaten, QStringLiteral("C"));
    // A null record or a null set is ignored.
    Del_SISItem(first, nullptr);
    Del_SISItem(nullptr, first->FirstSIS);
    EXPECT_EQ(texts(first).size(), 2);

    ActIS = second;
    // The global cursor then falls back to the set that remains.
    Del_ISItem(second); // its texts go with it
    EXPECT_EQ(FirstIS, first);
    EXPECT_EQ(LastIS, first);
    EXPECT_EQ(ActIS, first);
    Del_ISItem(nullptr);
    EXPECT_EQ(FirstIS, first);
}

TEST_F(ItemSets, InitRoutinesClearWithoutFreeing)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("A")}, false);
    TStringItemSet* text = set->FirstSIS;
    set->MaxSearchItem = 3;

    TStringItemSet copy = *text;
    Init_SISItem(&copy);
    EXPECT_TRUE(copy.VDaten.isEmpty());
    EXPECT_EQ(copy.NachSIS, nullptr);

    // Init is applied to copies so that the real set stays linked and TearDown can still free it.
    // Init only resets fields and links; it does not free what they pointed to.
    TItemSet setCopy = *set;
    Init_ISItem(&setCopy);
    EXPECT_FALSE(setCopy.VSorted);
    EXPECT_EQ(setCopy.FirstSIS, nullptr);
    EXPECT_EQ(setCopy.MaxSearchItem, 0);
    EXPECT_EQ(set->FirstSIS, text) << "the set copied from is untouched";
}

} // namespace
