/*
 * Holds the fixed frame data of the administration forms in one table built on first use. From
 * that data and the mask fields it works out where the bottom buttons go and which grid columns
 * show. It also asks the unsaved-changes question, shows mask notices and converts memo line ends
 * between the stored CRLF form and the editor's LF form.
 */
#include "administration/frame.h"

#include "core/base/globals.h"
#include "core/grid.h"
#include "platform/dialogs.h"

namespace administration {

namespace {

FormFrame make(int nr, const char* mask, QStringList buttons, int advance = 95, int fixedLeft = -1,
               const char* maskInText = nullptr)
{
    FormFrame f;
    f.formNr = nr;
    f.maskName = QString::fromUtf8(mask);
    f.maskNameInText = maskInText ? QString::fromUtf8(maskInText) : f.maskName;
    f.buttons = std::move(buttons);
    f.missingAdvance = advance;
    f.fixedLeft = fixedLeft;
    return f;
}

const std::vector<FormFrame>& frames()
{
    static const std::vector<FormFrame> table = {
        make(2, "Projekte verwalten", {"Button01", "Button02", "Button03", "Button80"}),
        // The project form's message has always named the list's wording.
        make(3, "Projekt bearbeiten", {"Button01", "Button02", "Button03", "Button80", "Button81", "Button82"}, 95, -1,
             "Projekte bearbeiten"),
        make(4, "Firma bearbeiten", {"Button01", "Button02", "Button80"}),
        make(5, "Kunden bearbeiten", {"Button01", "Button02", "Button80", "Button81", "Button82"}),
        make(7, "Projekt auswählen", {"Button01", "Button80"}),
        make(9, "Vorgabewerte", {"Button01", "Button80"}, 155),
        make(10, "EK-Preis verwalten", {"Button01", "Button80"}, 155),
        make(11, "Information", {"Button80"}, 95, 208),
        make(12, "zusätzliche Projektinformationen", {"Button81"}, 95, 325),
    };
    return table;
}

} // namespace

// An unknown form number gives an empty frame: formNr 0, no mask name and no buttons.
const FormFrame& frameOf(int formNr)
{
    for (const FormFrame& f : frames())
        if (f.formNr == formNr)
            return f;
    static const FormFrame none;
    return none;
}

bool Set_Hauptmaske(const FormFrame& frame)
{
    return ::Set_Hauptmaske(frame.maskName, frame.maskNameInText);
}

std::vector<ButtonPlace> layoutButtons(const FormFrame& frame, TMaskSet* mask)
{
    std::vector<ButtonPlace> out;
    // Example for form 4 with Button01 of size 80 and Button02 missing: Button01 at 20, Button02
    // at 120, Button80 at 215; with a fixed Left, as form 11 at 208, every button gets that Left.
    int left = frame.fixedLeft >= 0 ? frame.fixedLeft : frame.firstLeft;
    for (const QString& name : frame.buttons) {
        ButtonPlace place;
        place.name = name;
        TMaskFeldInhaltSet* content = nullptr;
        if (mask && Get_MaskFeldInhaltSetByBez(name, liLanguageID, mask, &content))
            place.content = content;
        place.left = left;
        if (frame.fixedLeft < 0)
            left += place.content ? place.content->WFeldGroesse + 20 : frame.missingAdvance;
        out.push_back(place);
    }
    return out;
}

GridSetup gridSetup(TMaskSet* mask, const QString& gridName)
{
    GridSetup out;
    TGridSet* grid = nullptr;
    TGridInhaltSet* first = nullptr;
    TGridInhaltSet* last = nullptr;
    if (!mask || !Get_GridSetAddrByGName(mask, gridName, grid, first, last))
        return out;
    out.found = true;
    out.colCount = grid->MaxEntryX + 1;
    // The walk ends after `last` or at the end of the NachGIS chain, whichever comes first.
    for (TGridInhaltSet* cell = first; cell; cell = cell->NachGIS) {
        TMaskFeldInhaltSet* content = nullptr;
        // Cells without a field, or whose field has no text in the current language, are skipped,
        // so columns may be fewer than colCount.
        if (cell->RefMFS && Get_MaskFeldInhaltSetByBez(cell->RefMFS->WMFBez, liLanguageID, mask, &content))
            out.columns.push_back({cell->WPosNr, content->WFeldGroesse, content->WFeldData});
        if (cell == last)
            break;
    }
    return out;
}

bool askToSave(bool changed, const QString& question, const std::function<bool()>& save)
{
    if (!changed)
        return true;
    // Answering No counts as done, so only a save that returns false after Yes gives false.
    if (!platform::dialogs().question(kNoticeTitle, question))
        return true;
    return save();
}

void showMaskNotice(const QString& field, TMaskSet* mask)
{
    TMaskFeldInhaltSet* content = nullptr;
    if (mask && Get_MaskFeldInhaltSetByBez(field, liLanguageID, mask, &content))
        platform::dialogs().message(kNoticeTitle, content->WFeldData);
}

QString toStoredLineEnds(const QString& text)
{
    QString t = text;
    // Order matters: pairs go to LF first so the lone-CR step cannot double them; for example
    // "a\r\nb\rc\n" becomes "a\r\nb\r\nc\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

QString toEditorLineEnds(const QString& text)
{
    QString t = text;
    // Only CRLF pairs are folded; a lone CR stays as it is.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace administration
