// Option-list items and the lists the chain fills.
#include "configurator/optionslisten.h"

#include "core/base/strings.h"
#include "platform/nocase_de.h"

#include <algorithm>

namespace configurator {

// The display is padded or cut to exactly kDisplayLength characters, so keyPart of the result
// always gives back `key` unchanged.
QString listItem(const QString& display, const QString& key)
{
    if (display.size() > kDisplayLength)
        qWarning("Option text longer than %d characters cut: %s", kDisplayLength, qUtf8Printable(display));
    return PadR(display.left(kDisplayLength), kDisplayLength) + key;
}

QString displayPart(const QString& item)
{
    return item.left(kDisplayLength);
}

QString keyPart(const QString& item)
{
    return item.mid(kDisplayLength);
}

void OptionList::clear()
{
    items.clear();
    itemIndex = -1;
    topIndex = 0;
}

// Unsorted lists append; sorted lists insert after equal items by jetCompare and shift itemIndex.
// Items [A, C] with C selected plus B gives index 1, and the selection moves to 2, still on C.
int OptionList::add(const QString& item)
{
    if (!sorted) {
        items.push_back(item);
        return count() - 1;
    }
    // After the equal ones, as a sorted list box places a new item.
    const auto at = std::upper_bound(items.begin(), items.end(), item,
                                     [](const QString& a, const QString& b) { return platform::jetCompare(a, b) < 0; });
    const int index = int(at - items.begin());
    items.insert(at, item);
    if (itemIndex >= index)
        ++itemIndex;
    return index;
}

int OptionList::indexOf(const QString& item) const
{
    // Whole items are compared exactly, key part included; the first equal one wins.
    const auto it = std::find(items.begin(), items.end(), item);
    return it == items.end() ? -1 : int(it - items.begin());
}

QString OptionList::shown(int index) const
{
    // An index outside the list shows an empty text.
    if (index < 0 || index >= count())
        return {};
    const QString& item = items[std::size_t(index)];
    // A plain list shows the whole item, key part included; others show the display part without
    // trailing blanks.
    return plain ? item : core::trimRightBlanks(displayPart(item));
}

std::vector<OptionList*> ChainView::all()
{
    std::vector<OptionList*> lists;
    // The lists come in the stage order of chainStages, skipping stages without a list.
    for (const lists::ChainStage& s : lists::chainStages()) {
        if (s.list)
            lists.push_back(&(this->*s.list));
    }
    return lists;
}

OptionList* ChainView::byName(const QString& name)
{
    // The chain knows two lists by other names than their controls.
    if (const lists::ChainStage* s = lists::chainStageNamed(name); s && s->list)
        return &(this->*s->list);
    for (OptionList* l : all())
        if (l->control == name)
            return l;
    return nullptr;
}

} // namespace configurator

namespace configurator::lists {

platform::Recordset textRows(core::Connection db, const QString& type, const QString& order)
{
    // A language id that is not a key gives an empty recordset, so every reader of text rows finds
    // nothing.
    const auto language = key(sLanguageID);
    if (!language)
        return {};
    return core::openShown(db,
                           QStringLiteral("SELECT x.TXTBez, x.TXTUmsetzung, x.TXTSortieren FROM TText x INNER JOIN "
                                          "TTextTypen t ON x.TXTTyp = t.TXTTypID WHERE (t.TXTTypBez=?) AND "
                                          "(x.TXTSprache=?) AND (x.TXTAktKZ=-1) AND (t.TXTTypAktKZ=-1) ORDER BY ")
                               + order,
                           {platform::Value(type), *language});
}

SortedTexts::SortedTexts()
{
    // If the item set cannot be created, set_ stays null: valid() is false, add does nothing and
    // texts is empty.
    if (Crt_ISItem(true)) {
        set_ = ActIS;
        set_->VSorted = true;
    }
}

SortedTexts::~SortedTexts()
{
    if (set_)
        Del_ISItem(set_);
}

void SortedTexts::add(const QString& text)
{
    if (set_)
        Crt_SISItem(set_, text, false, true);
}

std::vector<QString> SortedTexts::texts() const
{
    std::vector<QString> out;
    // The texts come out in the order the sorted set links them, from FirstSIS along NachSIS.
    for (const TStringItemSet* s = set_ ? set_->FirstSIS : nullptr; s; s = s->NachSIS)
        out.push_back(s->VDaten);
    return out;
}

} // namespace configurator::lists
