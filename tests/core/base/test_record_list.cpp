/*
 * Checks core::RecordList, which works on a cursor, head and tail pointer owned by the caller and
 * links records through two member-pointer links. TTestSet counts its live instances and can make
 * its nothrow allocation fail, so create can be forced to fail, and TearDown can check that clear
 * freed every record. The fixture keeps the three pointers as members and builds the list on them,
 * so each list operation shows up in ActTS, FirstTS and LastTS. numbers() walks the list both ways
 * to check the links, and a parameter table covers where the cursor goes on removal.
 */
#include "core/base/record_list.h"

#include <QString>
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <vector>

namespace {

// A record like the system's: fields, two links, and a way to make the allocation fail.
struct TTestSet {
    int VNr = 0;
    QString VText;
    TTestSet* NachTS = nullptr;
    TTestSet* VorTS = nullptr;

    // Counts constructions minus destructions; copies count too, so a test that copies a record
    // stays balanced once the copy goes out of scope.
    static inline int live = 0;
    // Only the nothrow new below checks this flag, which makes RecordList's create return false.
    static inline bool failAllocation = false;

    TTestSet() { ++live; }
    TTestSet(const TTestSet& o)
        : VNr(o.VNr)
        , VText(o.VText)
        , NachTS(o.NachTS)
        , VorTS(o.VorTS)
    {
        ++live;
    }
    TTestSet& operator=(const TTestSet& other) = default;
    ~TTestSet() { --live; }

    // Returns null instead of throwing when failure is switched on.
    static void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept
    {
        return failAllocation ? nullptr : ::operator new(size, tag);
    }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
};

using TestList = core::RecordList<TTestSet, &TTestSet::NachTS, &TTestSet::VorTS>;

// Module-level owner, as most lists of the system have.
struct ListFixture : ::testing::Test {
    TTestSet* ActTS = nullptr;
    TTestSet* FirstTS = nullptr;
    TTestSet* LastTS = nullptr;
    // Declared after the three pointers, so they are initialised before the list is built on them.
    TestList list{ActTS, FirstTS, LastTS};

    void SetUp() override
    {
        // The static counters are shared by every test, so each test starts them afresh.
        TTestSet::live = 0;
        TTestSet::failAllocation = false;
    }
    void TearDown() override
    {
        TTestSet::failAllocation = false;
        list.clear();
        // After clear, a live count above 0 means a record was never freed.
        EXPECT_EQ(TTestSet::live, 0) << "records leaked";
    }

    // Creates a record numbered `nr` and returns it.
    TTestSet* add(int nr, bool atLast = true)
    {
        // create makes the new record the cursor, so ActTS is the record to number.
        EXPECT_TRUE(list.create(atLast));
        ActTS->VNr = nr;
        return ActTS;
    }

    // The numbers from head to tail, checked against the walk from tail to head.
    std::vector<int> numbers() const
    {
        std::vector<int> forward;
        for (const TTestSet& rec : list)
            forward.push_back(rec.VNr);
        std::vector<int> backward;
        for (TTestSet* rec = LastTS; rec; rec = rec->VorTS)
            backward.insert(backward.begin(), rec->VNr);
        EXPECT_EQ(forward, backward) << "links disagree";
        // The head must have no predecessor and the tail no successor.
        if (FirstTS) {
            EXPECT_EQ(FirstTS->VorTS, nullptr);
        }
        if (LastTS) {
            EXPECT_EQ(LastTS->NachTS, nullptr);
        }
        return forward;
    }
};

TEST_F(ListFixture, CreateAppendsOrPrependsAndMakesTheNewRecordTheCursor)
{
    add(2);
    add(3);
    // With atLast false the record is put at the head and still becomes the cursor.
    TTestSet* front = add(1, false);
    EXPECT_EQ(ActTS, front);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.count(), 3u);
}

TEST_F(ListFixture, NewRecordIsCleared)
{
    add(7);
    ActTS->VText = QStringLiteral("alt");
    // remove frees the record; the next create starts from default values, not from the old
    // record's fields.
    list.remove(ActTS);
    ASSERT_TRUE(list.create(true));
    EXPECT_EQ(ActTS->VNr, 0);
    EXPECT_TRUE(ActTS->VText.isEmpty());
}

struct RemoveCase {
    const char* name;
    int removed; // number of the record deleted from 1,2,3
    int cursorBefore; // number of the cursor before
    int cursorAfter; // 0 = empty
    std::vector<int> left;
};

// Makes gtest print only the case name for a failing parameter.
void PrintTo(const RemoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemoveTable : public ListFixture, public ::testing::WithParamInterface<RemoveCase> { };

TEST_P(RemoveTable, UnlinksAndMovesTheCursor)
{
    const RemoveCase& c = GetParam();
    // Slot 0 is null so that recs[n] is the record numbered n, for n from 1 to 3.
    TTestSet* recs[4] = {nullptr, add(1), add(2), add(3)};
    // add left the cursor on record 3, so it is moved to the case's record.
    ActTS = recs[c.cursorBefore];
    list.remove(recs[c.removed]);
    EXPECT_EQ(numbers(), c.left);
    EXPECT_EQ(ActTS ? ActTS->VNr : 0, c.cursorAfter);
    // Two records remain, so the removed record was freed.
    EXPECT_EQ(TTestSet::live, 2);
}

// Removing the cursor moves it to the successor, or to the predecessor at the tail; removing any
// other record leaves the cursor where it was.
INSTANTIATE_TEST_SUITE_P(RecordList, RemoveTable,
                         ::testing::Values(RemoveCase{"head_cursor_goes_to_successor", 1, 1, 2, {2, 3}},
                                           RemoveCase{"middle_cursor_goes_to_successor", 2, 2, 3, {1, 3}},
                                           RemoveCase{"tail_cursor_goes_to_predecessor", 3, 3, 2, {1, 2}},
                                           RemoveCase{"other_record_keeps_cursor", 3, 1, 1, {1, 2}},
                                           RemoveCase{"middle_keeps_foreign_cursor", 2, 3, 3, {1, 3}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ListFixture, RemovingTheOnlyRecordLeavesAnEmptyListWithoutCursor)
{
    list.remove(add(1));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(FirstTS, nullptr);
    EXPECT_EQ(LastTS, nullptr);
    // Removing the last record leaves no cursor, since there is neither a successor nor a
    // predecessor.
    EXPECT_EQ(ActTS, nullptr);
}

TEST_F(ListFixture, RemovingNullChangesNothing)
{
    add(1);
    add(2);
    list.remove(nullptr);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ActTS->VNr, 2);
}

TEST_F(ListFixture, ClearFreesEveryRecord)
{
    for (int i = 1; i <= 5; ++i)
        add(i);
    list.clear();
    EXPECT_EQ(TTestSet::live, 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ActTS, nullptr);
    EXPECT_EQ(LastTS, nullptr);
}

TEST_F(ListFixture, InitForgetsWithoutFreeing)
{
    TTestSet* a = add(1);
    TTestSet* b = add(2);
    // init nulls the three pointers without freeing, so the test deletes both records itself to
    // bring live back to 0.
    list.init();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ActTS, nullptr);
    EXPECT_EQ(LastTS, nullptr);
    EXPECT_EQ(TTestSet::live, 2);
    delete a;
    delete b;
}

TEST_F(ListFixture, FailedAllocationLeavesTheListAndEmptiesTheCursor)
{
    add(1);
    add(2);
    TTestSet::failAllocation = true;
    // A failed create returns false and nulls the cursor, while the existing links stay as they
    // were.
    EXPECT_FALSE(list.create(true));
    EXPECT_FALSE(list.createBefore(FirstTS));
    EXPECT_EQ(ActTS, nullptr);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
}

TEST_F(ListFixture, CreateBeforeKeepsTheLinksOfEveryPosition)
{
    TTestSet* two = add(2);
    TTestSet* four = add(4);
    ASSERT_TRUE(list.createBefore(two)); // new head
    ActTS->VNr = 1;
    ASSERT_TRUE(list.createBefore(four)); // middle
    ActTS->VNr = 3;
    // A null position appends after the tail.
    ASSERT_TRUE(list.createBefore(nullptr)); // after the tail
    ActTS->VNr = 5;
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ListFixture, InitItemClearsFieldsAndLinks)
{
    add(1);
    TTestSet* rec = add(2);
    rec->VText = QStringLiteral("x");
    list.remove(FirstTS);
    // initItem is applied to a copy so that the real record stays in the list for TearDown to
    // free.
    TTestSet copy = *rec;
    copy.VorTS = rec; // something to clear
    TestList::initItem(&copy);
    EXPECT_EQ(copy.VNr, 0);
    EXPECT_TRUE(copy.VText.isEmpty());
    EXPECT_EQ(copy.VorTS, nullptr);
    EXPECT_EQ(copy.NachTS, nullptr);
    TestList::initItem(nullptr); // no record: nothing happens
}

// A list owned by a parent record: the three pointers are fields of that record, and two
// parents keep separate lists.
TEST(RecordListOwnedByRecord, EachParentKeepsItsOwnList)
{
    struct TChild {
        int VNr = 0;
        TChild* NachC = nullptr;
        TChild* VorC = nullptr;
    };
    struct TParent {
        TChild* ActC = nullptr;
        TChild* FirstC = nullptr;
        TChild* LastC = nullptr;
    };
    using ChildList = core::RecordList<TChild, &TChild::NachC, &TChild::VorC>;
    TParent p1;
    TParent p2;
    // Each list works on its own parent's fields, so records created through l1 never appear in
    // p2.
    ChildList l1(p1.ActC, p1.FirstC, p1.LastC);
    ChildList l2(p2.ActC, p2.FirstC, p2.LastC);
    ASSERT_TRUE(l1.create(true));
    p1.ActC->VNr = 1;
    ASSERT_TRUE(l1.create(true));
    p1.ActC->VNr = 2;
    ASSERT_TRUE(l2.create(true));
    p2.ActC->VNr = 9;
    EXPECT_EQ(l1.count(), 2u);
    EXPECT_EQ(p1.FirstC->VNr, 1);
    EXPECT_EQ(p1.LastC->VNr, 2);
    EXPECT_EQ(p2.FirstC, p2.LastC);
    EXPECT_EQ(p2.FirstC->VNr, 9);
    // A second view on the same owner sees the same list.
    EXPECT_EQ(ChildList(p1.ActC, p1.FirstC, p1.LastC).count(), 2u);
    // clear through each view nulls that parent's pointers.
    l1.clear();
    l2.clear();
    EXPECT_EQ(p1.FirstC, nullptr);
    EXPECT_EQ(p2.ActC, nullptr);
}

} // namespace
