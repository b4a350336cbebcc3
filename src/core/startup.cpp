#include "core/startup.h"

#include "core/auswahlmatrix.h"
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/program_start.h"
#include "core/base/registry.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/lbname.h"
#include "core/lichtband.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/meldungen.h"
#include "core/navigation.h"
#include "core/party_columns.h"
#include "core/stueckliste_definition.h"
#include "platform/data_file_lock.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/paths.h"
#include "platform/settings_file.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <cmath>
#include <vector>

using platform::Recordset;

namespace core {

LoadSteps& loadSteps()
{
    static LoadSteps steps{[] { Read_Masken(false); }, Read_Grid, Read_DefinitionSet, Read_Auspraegung,
                           Read_StuecklistenDefinitionSet};
    return steps;
}

namespace {

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// Compares two folder texts without regard to the kind of separator or letter case.
QString comparable(const QString& path)
{
    QString p = platform::normaliseSeparators(path).toCaseFolded();
    while (p.endsWith(u'/'))
        p.chop(1);
    return p;
}

bool loading = false;

// The language the file's setting names: the masks' and Qt's own texts, and the platform's few.
void takeLanguage(Connection db)
{
    Erm_Sprache(db);
    // Without a locale the language brings the date format along.
    platform::setProgramLanguage(platform::languageNamed(sLanguageTitel));
}

void takeLanguage()
{
    takeLanguage(programConnection());
}

} // namespace

void reportStartFailure(const platform::DbError& error)
{
    const auto* inUse = dynamic_cast<const platform::DataFileInUse*>(&error);
    // Told in the language of the file where it can be read (another program holding it works in
    // that language too); reading it writes nothing.
    try {
        auto db = platform::Database::open(inUse ? inUse->dataFile() : databasePath());
        db->execute(QStringLiteral("PRAGMA query_only = 1"));
        takeLanguage(*db);
    } catch (const platform::DbError&) {
    }
    const QString title = platform::inProgramLanguage(QStringLiteral(" Fehlermeldung "), QStringLiteral(" E R R O R "));
    if (inUse) {
        platform::dialogs().message(title, inUse->message());
        return;
    }
    const auto* lock = dynamic_cast<const platform::LockFileUnusable*>(&error);
    platform::dialogs().message(title, platform::inProgramLanguage(QStringLiteral("Die Datenbank \"%1\" kann nicht "
                                                                                  "geöffnet werden:\n%2"),
                                                                   QStringLiteral("The database \"%1\" cannot be opened:\n%2"))
                                           .arg(databasePath(), lock ? lock->message() : error.messageText()));
}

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

namespace {

std::vector<std::function<void()>>& upperUnitStarts()
{
    static std::vector<std::function<void()>> starts;
    return starts;
}

} // namespace

void addUnitStart(std::function<void()> start)
{
    if (start)
        upperUnitStarts().push_back(std::move(start));
}

void startUpperUnits()
{
    for (const auto& start : upperUnitStarts())
        start();
}

void startCoreUnits()
{
    startBaseUnits();
    Init_FromMask();
    Init_SaveData();
    Init_HoldMask();
}

} // namespace core

void Init_Unit098_Projekt_Variables()
{
    VItemSelected = false;
    VChkItemSelected = false;
    Unit098_Projekt_Second = false;
}

namespace core {
namespace {

// The data files a value has been handed over into, remembered in the user's settings file as
// "<name>HandedOver": the machine's file cannot be changed by the user, so its value stays and
// would otherwise be handed over at every start (the logo folder put in front of the logo again).
// Each data file's path percent-encoded, separated by ";".
QString handedOverName(const QString& name)
{
    return name + QStringLiteral("HandedOver");
}

QStringList handedOverInto(const QString& name)
{
    QStringList files;
    // The user's file alone remembers; the machine's has no say in it.
    const platform::Setting remembered = platform::findSetting(handedOverName(name));
    if (remembered.source != platform::SettingSource::User)
        return files;
    const QStringList items = remembered.value.split(u';', Qt::SkipEmptyParts);
    for (const QString& item : items)
        files.append(QUrl::fromPercentEncoding(item.toLatin1()));
    return files;
}

void rememberHandOver(const QString& name, const QString& dataFile)
{
    const QStringList files = handedOverInto(name);
    if (files.contains(dataFile))
        return;
    QStringList items;
    for (const QString& file : files + QStringList{dataFile})
        items.append(QString::fromLatin1(QUrl::toPercentEncoding(file, "/")));
    platform::writeSetting(handedOverName(name), items.join(u';'));
}

// An installation value that is to be handed over into the settings of the open data file.
struct InstallValue {
    QString name;
    platform::Setting setting;
    QString dataFile; // the open data file, as the system names it

    // The user's own value is handed over whenever it is there (an installation wrote it, and it
    // goes once handed over); the machine's once per data file.
    QString due() const
    {
        const QString value = trimRightBlanks(setting.value);
        if (value.isEmpty() || (setting.source == platform::SettingSource::Machine && handedOverInto(name).contains(dataFile)))
            return QString();
        return value;
    }
    void handedOver() const
    {
        if (setting.source == platform::SettingSource::User)
            Loesche_Registry_Value(RegistryRoot::LocalMachine, kRegistryKeyPath, name);
        // Also for the user's value: the machine's behind it is not this data file's to take then.
        rememberHandOver(name, dataFile);
    }
};

} // namespace
} // namespace core

void Init_Unit098_Projekt_First()
{
    Init_Unit098_Projekt_Variables();
    const auto root = core::RegistryRoot::LocalMachine;
    DatenPfad = Lese_Registry_String(root, core::kRegistryKeyPath, QStringLiteral("DataPath"), QString());
    // The installation values with the file each comes from: the user's or the machine's.
    const platform::Setting language = platform::findSetting(QStringLiteral("Language"));
    const platform::Setting logoFolder = platform::findSetting(QStringLiteral("PrintLogoPath"));

    Create_Master();

    const QString dataFile = QFileInfo(core::databasePath()).canonicalFilePath();
    const core::InstallValue languageValue{QStringLiteral("Language"), language, dataFile};
    const core::InstallValue logoValue{QStringLiteral("PrintLogoPath"), logoFolder, dataFile};

    if (const QString name = languageValue.due(); !name.isEmpty()) {
        QString id;
        if (Get_SpracheIDStr(name, id) && Write_Definition(QStringLiteral("Sprache"), 1, id))
            languageValue.handedOver();
    }
    if (const QString folder = logoValue.due(); !folder.isEmpty()) {
        QString stored;
        const QString title = QStringLiteral("Logo für Druckausgaben");
        if (Get_Definition(title, 1, stored) && Write_Definition(title, 1, core::joinLogoFolder(folder, stored)))
            logoValue.handedOver();
    }

    core::takeLanguage();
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
    deleteAllMatrixColumns();
    Del_AuswahlMatrix();
    deleteAllBands();
    deleteAllCharacteristics();
    deleteAllPartsListDefinitions();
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

void Exit_Unit098_PGM()
{
    Init_LBNameItem();
}

void Lese_KDIDStr_Halvex(core::Connection db)
{
    KDID_Halvex = 0;
    KDIDStr_Halvex.clear();
    Recordset rs = core::openShown(db, QStringLiteral("SELECT * FROM TKunden WHERE (KDAktKZ=-1) AND %1")
                                           .arg(core::makerRowCondition(QLatin1String(core::kCustomerPrefix))));
    if (!RMoveFirst(rs))
        return;
    const auto key = rs.field(QStringLiteral("KDID")).toInteger();
    if (!key || *key <= 0)
        return;
    KDID_Halvex = int(*key);
    KDIDStr_Halvex = QString::number(*key);
}

void Lese_KDIDStr_Halvex()
{
    Lese_KDIDStr_Halvex(core::programConnection());
}
