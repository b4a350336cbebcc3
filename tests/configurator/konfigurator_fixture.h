#pragma once
// A configurator on a demo data folder: the program's state as the start-up leaves it (the
// database, the German masks and grid layouts, the settings in memory, the maker's customer),
// a project to open, scripted dialogs, and rows a test adds.
#include "configurator/konfigurator.h"
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/lbname.h"
#include "core/masks.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

class KonfiguratorFixture : public ::testing::Test {
protected:
    KonfiguratorFixture()
        : data(true)
    {
        DBK = data.db();
        DatenPfad = data.path(); // the pictures are found there
        liLanguageID = 1;
        sLanguageID = QStringLiteral("1");
        KDID_Halvex = 1;
        KDIDStr_Halvex = QStringLiteral("1");
        Init_LBName();
    }
    ~KonfiguratorFixture() override
    {
        k.reset();
        deleteAllBands();
        Init_LBNameItem();
        core::definitions().clear();
        clearMasks();
        DBK.reset();
        DatenPfad.clear();
    }

    // Loads what the start-up loads; call after changing mask, grid or setting rows.
    void load()
    {
        clearMasks();
        Read_Masken(false);
        Read_Grid();
        Read_DefinitionSet();
    }

    // The open project as the customer form leaves it.
    void openProject(int pid)
    {
        Init_TProjekt(VProjekt);
        platform::Recordset rs = DBK->openRecordset(QStringLiteral("SELECT * FROM TProjekt WHERE PID=?"), {pid});
        VProjekt.VPID = pid;
        VProjekt.VPIDStr = QString::number(pid);
        VProjekt.VPName1 = rs.field(QStringLiteral("PName1")).toText();
        VProjekt.VPOrt = rs.field(QStringLiteral("POrt")).toText();
    }

    // A configurator created the way the form creates one.
    configurator::Konfigurator& create(int pid = 3)
    {
        load();
        openProject(pid);
        k = std::make_unique<configurator::Konfigurator>(*DBK);
        k->CreateParams();
        k->FormCreate();
        return *k;
    }

    void setSetting(const QString& title, const platform::Value& value)
    {
        DBK->execute(QStringLiteral("UPDATE TDefinition SET DWert=? WHERE DTitelLfdNr=1 AND DTitel="
                                    "(SELECT DAID FROM TDefinitionsArt WHERE DATitel=?)"),
                     {value, title});
    }
    void dropSetting(const QString& title)
    {
        DBK->execute(QStringLiteral("DELETE FROM TDefinition WHERE DTitel=(SELECT DAID FROM TDefinitionsArt WHERE DATitel=?)"),
                     {title});
    }

    // A band row of project `pid`; the columns not given are Null (PLBAktKZ -1).
    int addBand(int pid, const std::vector<std::pair<const char*, platform::Value>>& columns)
    {
        return insert(QStringLiteral("TProjektLichtband"), columns, {{"PID", pid}});
    }
    int addLine(int plbid, const std::vector<std::pair<const char*, platform::Value>>& columns)
    {
        return insert(QStringLiteral("TProjektLichtbandStuecklisten"), columns, {{"PLBID", plbid}});
    }

    std::vector<const TProjektLichtbandSet*> bandList() const
    {
        std::vector<const TProjektLichtbandSet*> out;
        for (auto* b = FirstPLB; b; b = b->Nach)
            out.push_back(b);
        return out;
    }
    static std::vector<const TProjektLichtbandStuecklistenSet*> lineList(const TProjektLichtbandSet& band)
    {
        std::vector<const TProjektLichtbandStuecklistenSet*> out;
        for (auto* l = band.FirstPLBSL; l; l = l->Nach)
            out.push_back(l);
        return out;
    }

    using Konfigurator = configurator::Konfigurator;
    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs scoped{dialogs};
    std::unique_ptr<Konfigurator> k;

private:
    int insert(const QString& table, std::vector<std::pair<const char*, platform::Value>> columns,
               const std::vector<std::pair<const char*, platform::Value>>& fixed)
    {
        columns.insert(columns.begin(), fixed.begin(), fixed.end());
        QStringList names, marks;
        platform::Params values;
        for (const auto& [name, value] : columns) {
            names << QString::fromUtf8(name);
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        DBK->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
        return int(DBK->scalar(QStringLiteral("SELECT last_insert_rowid()")).toInteger().value_or(0));
    }
};

} // namespace testsupport
