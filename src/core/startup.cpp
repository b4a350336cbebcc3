#include "core/startup.h"
#include "core/maker.h"

#include "core/benutzer.h"
#include "core/definitionen.h"
#include "core/grid.h"
#include "core/auswahlmatrix.h"
#include "core/stueckliste_definition.h"
#include "core/lichtband.h"
#include "core/meldungen.h"
#include "core/lbname.h"
#include "core/masks.h"
#include "core/unit098_global.h"
#include "core/unit098_projekt.h"
#include "platform/paths.h"

#include <cmath>

using platform::Recordset;

namespace core {

LoadSteps& loadSteps()
{
    static LoadSteps steps{[] { Read_Masken(false); }, Read_Grid, Read_DefinitionSet, Read_Auspraegung,
                           Read_StuecklistenDefinitionSet};
    return steps;
}

namespace {

bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Compares two folder texts without regard to the kind of separator or letter case.
QString comparable(const QString& path)
{
    QString p = platform::normaliseSeparators(path).toCaseFolded();
    while (p.endsWith(u'/'))
        p.chop(1);
    return p;
}

bool loading = false;

} // namespace

QString joinLogoFolder(const QString& folder, const QString& stored)
{
    if (stored.isEmpty())
        return folder;
    const QString base = comparable(folder);
    const QString value = comparable(stored);
    if (!base.isEmpty() && (value == base || value.startsWith(base + u'/')))
        return stored;
    const bool folderEnds = !folder.isEmpty() && isSeparator(folder.back());
    const bool valueBegins = isSeparator(stored.front());
    if (folderEnds && valueBegins)
        return folder + stored.mid(1);
    if (folderEnds || valueBegins)
        return folder + stored;
    return folder + u'\\' + stored;
}

QString siblingPath(const QString& dataFolder, const QString& fileName)
{
    return platform::joinPath(dataFolder, fileName);
}

int roundHalfEven(double value) { return int(std::nearbyint(value)); }

Margins windowMargins(int workWidth, int workHeight)
{
    Margins m;
    m.top = m.bottom = roundHalfEven(workHeight / 100.0 * 1.5);
    m.left = m.right = roundHalfEven(workWidth / 100.0 * 2);
    return m;
}

QSize fitPicture(int aw, int ah, QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize(0, 0);
    int pw = aw;
    int ph = int(std::trunc(double(aw) * picture.height() / picture.width()));
    if (ah < ph) {
        pw = int(std::trunc(double(ah) * picture.width() / picture.height()));
        ph = ah;
    }
    return QSize(pw, ph);
}

MainWindowLayout layoutMainWindow(QSize workArea, int menuHeight, int statusHeight, QSize picture)
{
    const int W = workArea.width();
    const int H = workArea.height();
    const Margins m = windowMargins(W, H);
    MainWindowLayout out;
    out.window = QRect(m.left, m.top, W - m.left - m.right, H - m.top - m.bottom);
    const bool loaded = !picture.isEmpty();
    auto available = [&](const QRect& window) {
        return QSize(window.width() - 10, window.height() - menuHeight - 8 - statusHeight);
    };

    QSize a = available(out.window);
    if (loaded) {
        const QSize p = fitPicture(a.width(), a.height(), picture);
        if (p.width() > 0 && p.height() > 0) {
            const int newWidth = out.window.width() - (a.width() - p.width());
            const int newHeight = out.window.height() - (a.height() - p.height());
            out.window = QRect((W - newWidth) / 2, (H - newHeight) / 2, newWidth, newHeight);
        }
    }

    a = available(out.window);
    if (a.width() > 0 && a.height() > 0 && loaded) {
        const QSize p = fitPicture(a.width(), a.height(), picture);
        out.drawn = p;
        out.image = QRect((a.width() - p.width()) / 2 + 5, (a.height() - p.height()) / 2 + 5, a.width(), a.height());
    } else {
        out.image = QRect(5, 5, 0, 0);
    }
    return out;
}

} // namespace core

void Init_Unit098_Projekt_Variables()
{
    VItemSelected = false;
    VChkItemSelected = false;
    Unit098_Projekt_Second = false;
}

void Init_Unit098_Projekt_First()
{
    Init_Unit098_Projekt_Variables();
    const auto root = core::RegistryRoot::LocalMachine;
    DatenPfad = Lese_Registry_String(root, core::kRegistryKeyPath, QStringLiteral("DataPath"), QString());
    QString language = Lese_Registry_String(root, core::kRegistryKeyPath, QStringLiteral("Language"), QString());
    QString logoFolder = Lese_Registry_String(root, core::kRegistryKeyPath, QStringLiteral("PrintLogoPath"), QString());

    Create_Master();

    language = core::trimRightBlanks(language);
    logoFolder = core::trimRightBlanks(logoFolder);

    if (!language.isEmpty()) {
        QString id;
        if (Get_SpracheIDStr(language, id) && Write_Definition(QStringLiteral("Sprache"), 1, id))
            Loesche_Registry_Value(root, core::kRegistryKeyPath, QStringLiteral("Language"));
    }
    if (!logoFolder.isEmpty()) {
        QString stored;
        const QString title = QStringLiteral("Logo für Druckausgaben");
        if (Get_Definition(title, 1, stored)
            && Write_Definition(title, 1, core::joinLogoFolder(logoFolder, stored)))
            Loesche_Registry_Value(root, core::kRegistryKeyPath, QStringLiteral("PrintLogoPath"));
    }

    Erm_Sprache();
    Init_MaskSet();
    Read_Masken_Area(QStringLiteral("Hauptmenü"));

    Init_DefinitionSet();
    Init_AuswahlMatrixSpaltenSet();
    Init_AuswahlMatrixKopfSet();
    Init_ProjektLichtbandSet();
    Init_AuspraegungSet();
    Init_VArtNrArr();
    Init_StuecklistenDefinitionSet();
}

void Init_Unit098_Projekt_Second()
{
    // The mask readers let the event loop run, so the main window can be activated again while
    // this runs; a second loading would work on the same list cursors.
    if (Unit098_Projekt_Second || core::loading)
        return;
    core::loading = true;
    // A step that fails leaves the flag unset, so the next activation loads again.
    struct Done {
        ~Done() { core::loading = false; }
    } done;
    const core::LoadSteps& steps = core::loadSteps();
    for (void (*step)() : {steps.masks, steps.grids, steps.settings, steps.values, steps.bomDefinitions}) {
        if (!PGM_End)
            step();
    }
    Unit098_Projekt_Second = true;
}

void Exit_Unit098_Projekt()
{
    Del_AuswahlMatrixSpalten_All();
    Del_AuswahlMatrix();
    Del_ProjektLichtband_All();
    Del_Auspraegung_All();
    Del_StuecklistenDefinition_All();
}

void Init_Unit098_PGM()
{
    Init_Unit098_PGM_Variable();
    Init_LBName();
    Lese_KDIDStr_Halvex();
    Init_MeldungsParameterSet();
}

void Init_Unit098_PGM_Variable()
{
    VPKomIDStr.clear();
    VFIDStr.clear();
    VFKomIDStr.clear();
    VKDIDStr.clear();
    VKDKomIDStr.clear();
    VExecAndWaitPath.clear();
    VExecAndWaitParam.clear();
    VColRow = TColRow();
}

void Exit_Unit098_PGM() { Init_LBNameItem(); }

void Lese_KDIDStr_Halvex()
{
    KDID_Halvex = 0;
    KDIDStr_Halvex.clear();
    Recordset rs = core::openShown(QStringLiteral("SELECT * FROM TKunden WHERE (KDAktKZ=-1) AND (KDName1 LIKE '%1*') AND (KDOrt LIKE '%2*')")
                                       .arg(kMakerName, kMakerTown));
    if (!RMoveFirst(rs))
        return;
    const auto key = rs.field(QStringLiteral("KDID")).toInteger();
    if (!key || *key <= 0)
        return;
    KDID_Halvex = int(*key);
    KDIDStr_Halvex = QString::number(*key);
}
