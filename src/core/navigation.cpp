/*
 * Keeps the navigation state in the module-level arrays, and turns form numbers into calls of the
 * creators and main-window functions that the interface layer installs. Activate_Form pushes the
 * caller onto FromMask before it creates a form. A closing form goes through formClosed to
 * StartFormAtClose, which pops the top entry and either recreates that form or shows the main
 * window again. While loading, Meldung holds the chosen numbers on HoldMask; when the wait dialog
 * closes, Start_HoldMask opens the last of them.
 */
#include "core/navigation.h"

#include "core/base/globals.h"
#include "core/base/strings.h"
#include "core/base/waiting.h"
#include "core/texts.h"

#include <QDebug>

#include <map>

namespace {

core::MainWindowAccess& mainWindow()
{
    static core::MainWindowAccess access;
    return access;
}

std::map<int, core::FormCreator>& creators()
{
    static std::map<int, core::FormCreator> table;
    return table;
}

bool mainVisible()
{
    // False while no main-window access is installed, because the isVisible function is tested
    // before it is called.
    return mainWindow().isVisible && mainWindow().isVisible();
}

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

int top()
{
    return ActMaskNr > 0 ? FromMask[ActMaskNr] : 0;
}

void pop()
{
    if (ActMaskNr > 0)
        --ActMaskNr;
}

// Takes the entry at `position` off the stack, whatever was pushed above it meanwhile.
void removeAt(int position)
{
    // Example: with entries 5, 3, 7 and ActMaskNr 3, removeAt(1) leaves 3, 7, clears position 3
    // and sets ActMaskNr to 2. A position outside 1..ActMaskNr changes nothing.
    if (position < 1 || position > ActMaskNr)
        return;
    for (int i = position; i < ActMaskNr; ++i)
        FromMask[i] = FromMask[i + 1];
    FromMask[ActMaskNr] = 0;
    --ActMaskNr;
}

bool isAdministrationForm(int nr)
{
    // Activate_Form creates only these numbers; any other number except 100 pushes the caller and
    // opens nothing.
    switch (nr) {
    case 2:
    case 4:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12: return true;
    default: return false;
    }
}

bool isReturnForm(int nr)
{
    switch (nr) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7: return true;
    default: return false;
    }
}

} // namespace

void Init_FromMask()
{
    FromMask.fill(0);
    ActMaskNr = 0;
}

void Init_HoldMask()
{
    HoldMask.fill(0);
    ActHoldNr = 0;
}

void Init_HoldMaskItem()
{
    for (int i = 1; i <= ActHoldNr; ++i)
        HoldMask[i] = 0;
    ActHoldNr = 0;
}

void Init_SaveData()
{
    SaveData.fill(QString());
    SaveDataMaxNr = 0;
}

void Init_SaveDataItem()
{
    for (int i = 1; i <= SaveDataMaxNr; ++i)
        SaveData[i].clear();
    SaveDataMaxNr = 0;
}

namespace core {

bool pushForm(int formNr)
{
    if (ActMaskNr >= kMaxFormStack) {
        qWarning("form stack full: form %d not pushed", formNr);
        return false;
    }
    FromMask[++ActMaskNr] = formNr;
    return true;
}

void holdForm(int formNr)
{
    if (ActHoldNr >= kMaxHoldMask) {
        qWarning("held-form list full: the last entry takes form %d", formNr);
        HoldMask[kMaxHoldMask] = formNr;
        return;
    }
    HoldMask[++ActHoldNr] = formNr;
}

void setMainWindowAccess(MainWindowAccess access)
{
    mainWindow() = std::move(access);
}

void registerForm(int formNr, FormCreator creator)
{
    if (creator)
        creators()[formNr] = std::move(creator);
    else
        creators().erase(formNr);
}

bool hasForm(int formNr)
{
    return creators().count(formNr) > 0;
}

FormCloser createForm(int formNr)
{
    auto it = creators().find(formNr);
    if (it == creators().end())
        return {};
    // A copy: the creator may register forms itself.
    const FormCreator creator = it->second;
    return creator();
}

void formActivated()
{
    Modul_End = false;
}

void formClosed(int ownFormNr)
{
    Modul_End = true;
    StartFormAtClose(ownFormNr);
}

bool handOver(int ownFormNr, int successorFormNr)
{
    if (!hasForm(successorFormNr) || !pushForm(ownFormNr))
        return false;
    createForm(successorFormNr);
    return true;
}

WaitDialogText readWaitDialogText(const QString& textType)
{
    WaitDialogText out;
    out.caption = QStringLiteral("M.");
    if (textType.isEmpty())
        return out;
    for (const MessageRow& row : readMessageRows(textType)) {
        // Row 1 is the caption and is also kept in vHeaderTxt. Rows 2 to 5 fill labels 0 to 3, and
        // a repeated row number overwrites its label. Other row numbers are ignored.
        if (row.lfdNr == 1) {
            out.hasCaption = true;
            out.caption = row.text;
            vHeaderTxt = row.text;
        } else if (row.lfdNr >= 2 && row.lfdNr <= 5) {
            out.labels[row.lfdNr - 2] = row.text;
            out.shown.push_back(row.text);
            ++out.shownCount;
        }
    }
    return out;
}

bool waitDialogShouldClose()
{
    return (Unit080::VBool && *Unit080::VBool) || PGM_End;
}

void waitDialogClosed()
{
    // Cleared first, so that a later Meldung opens a new dialog. If the dialog closes while its
    // flag is unset and the program is not ending, the held numbers stay.
    Unit080::VAktiv = false;
    if (PGM_End)
        Init_HoldMaskItem();
    else if (Unit080::VBool && *Unit080::VBool)
        Start_HoldMask();
}

} // namespace core

void Activate_Form(int WFormNr, int WActFormNr)
{
    if (WFormNr < 1 || WActFormNr < 1)
        return;
    if (!core::pushForm(WActFormNr))
        return;
    // Remembered so that the caller's entry can still be taken out after an external program, even
    // when the entries above it have changed.
    const int pushedAt = ActMaskNr;
    Create_Form = true;
    core::FormCloser closeNew;
    if (isAdministrationForm(WFormNr)) {
        closeNew = core::createForm(WFormNr);
    } else if (WFormNr == core::kExternalProgram) {
        ExecAndWait(VExecAndWaitPath, VExecAndWaitParam);
        Modul_End = true;
        // Nothing returns to the caller of a program: its entry goes again.
        if (ActMaskNr >= pushedAt && FromMask[pushedAt] == WActFormNr)
            removeAt(pushedAt);
    }
    Create_Form = false;
    // formActivated clears Modul_End. If it is still set after creation, the new form is closed
    // through its closer (which is empty for an external program), and a main-window caller gets
    // focus back. Otherwise a main-window caller is hidden while the new form is open.
    if (Modul_End) {
        call(closeNew);
        if (WActFormNr == 1 && mainVisible())
            call(mainWindow().focus);
    } else if (WActFormNr == 1 && mainVisible()) {
        call(mainWindow().hide);
    }
}

void StartFormAtClose(int WActMaskNr)
{
    if (ActMaskNr <= 0)
        return;
    const int t = top();
    // After handOver, the closing form's own number is on top. It stays there, so that closing the
    // successor later returns to it.
    if (t == WActMaskNr)
        return;
    // With the main window on top, the entry is popped and the window is shown again. A top that
    // is neither 1 nor a return form stays on the stack, and nothing opens.
    if (t == 1) {
        pop();
        if (!mainVisible())
            call(mainWindow().show);
    } else if (isReturnForm(t)) {
        pop();
        core::createForm(t);
    }
}

void InitFromMaskUntil(int WActMaskNr)
{
    // When no entry has that number, the stack is emptied.
    while (ActMaskNr > 0 && top() != WActMaskNr) {
        FromMask[ActMaskNr] = 0;
        pop();
    }
}

void Start_HoldMask()
{
    if (ActHoldNr <= 0)
        return;
    // Only the last held number opens, with the main window as caller. For example, holding 4 and
    // then 7 opens 7 and drops 4.
    Activate_Form(HoldMask[ActHoldNr], 1);
    Init_HoldMaskItem();
}

bool Meldung(int WFormNr, const QString& WMeldung, const bool* WPointer, int WInterval)
{
    if (WPointer && *WPointer)
        return false;
    if (!Unit080::VAktiv) {
        Unit080::VMeldung = core::trimRightBlanks(WMeldung);
        Unit080::VInterval = WInterval;
        Unit080::VBool = WPointer;
        // Marked as shown only when a wait-dialog creator is registered, so without one the next
        // call tries again.
        Unit080::VAktiv = core::hasForm(core::kWaitDialog);
        core::createForm(core::kWaitDialog);
    }
    // The number is held even when a dialog is already shown; that dialog keeps its own text,
    // interval and flag.
    core::holdForm(WFormNr);
    return true;
}
