// Grid layouts: building them from ATGridInhalt (positions, dropped cells, normalised flags,
// rows of a mask not in memory), their lookups, and the incremental search in a list grid.
#include "core/base/database.h"
#include "core/grid.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <set>

using platform::Value;
using testsupport::TempDataFolder;

namespace {

// One row of the view; Null where a test wants it.
struct GridRow {
    // The defaults make one column cell: grid 1 named StringGrid1 of mask Projektliste, cell id 1
    // at sequence number 1, for field 11, which the fixture names Feld1.
    Value mask = QStringLiteral("Projektliste");
    Value gid = 1;
    Value gname = QStringLiteral("StringGrid1");
    Value direction = QStringLiteral("X");
    Value giid = 1;
    Value lfdNr = 1;
    Value mfid = 11;
    // The remaining columns start as Null, so the loader's defaults for each of them are what the
    // "defaults" case of FlagsAreNormalised sees.
    Value line = {};
    Value editable = {};
    Value alignment = {};
    Value notBelow = {};
    Value noDecimals = {};
    Value check = {};
    Value showRules = {};
    Value position = {};
    Value minimum = {};
};

// The view replaced by a table of the same name, so that a test lays down exactly the rows the
// loader sees, in its order. Masks: "Projektliste" (fields 11 to 15) and "Lichtband
// konfigurieren" (fields 21 to 25).
class GridTest : public ::testing::Test {
protected:
    GridTest()
        : data(false)
    {
        // The global connection is pointed at the test's database, so Read_Masken and Read_Grid
        // load what this fixture writes.
        DBK = data.db();
        platform::Database& db = *DBK;
        // A table cannot take the name of an existing view, so the view goes first.
        db.execute(QStringLiteral("DROP VIEW ATGridInhalt"));
        // Nr as INTEGER PRIMARY KEY numbers the rows in insert order. The columns declared without
        // a type keep whatever is bound, so a test can store text such as "abc" where a number
        // belongs.
        db.execute(QStringLiteral(
            "CREATE TABLE ATGridInhalt (Nr INTEGER PRIMARY KEY, MaskBez TEXT, GID, GName TEXT, GIRichtung TEXT, "
            "GIID, GILfdNr, MFID, SLLfdNr, GIEditierbar, GIAusrichtung TEXT, GIWert_nicht_unterschreiten, "
            "GIWert_ohne_Nachkomma, GIPruefe_Wert, GIShow_rules, GIPositionErmittelt_setzen, GIMinWertErmittelt)"));
        // Field ids are mask id * 10 + f, so mask 1 has fields 11 to 15 and mask 2 has fields 21
        // to 25, named Feld1 to Feld5 in each mask.
        const std::pair<int, const char*> masks[] = {{1, "Projektliste"}, {2, "Lichtband konfigurieren"}};
        for (const auto& [id, name] : masks) {
            testsupport::addMask(db, id, QString::fromUtf8(name));
            for (int f = 1; f <= 5; ++f)
                testsupport::addField(db, id * 10 + f, id, QString::number(f), QStringLiteral("Feld%1").arg(f));
        }
        // The masks and their fields are read before any grid. Rows naming a mask that is not
        // read, such as "Nicht geladen", then find no mask.
        Read_Masken(false);
    }
    ~GridTest() override
    {
        // The masks in memory are cleared before the connection is released, so the next test
        // starts with neither.
        testsupport::clearMasks();
        DBK.reset();
    }
    void add(const GridRow& r)
    {
        // The values are bound by position, so their order must follow the column list exactly. A
        // Null Value stands for an empty column.
        DBK->execute(QStringLiteral("INSERT INTO ATGridInhalt (MaskBez, GID, GName, GIRichtung, GIID, GILfdNr, MFID, "
                                    "SLLfdNr, GIEditierbar, GIAusrichtung, GIWert_nicht_unterschreiten, "
                                    "GIWert_ohne_Nachkomma, GIPruefe_Wert, GIShow_rules, GIPositionErmittelt_setzen, "
                                    "GIMinWertErmittelt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.mask, r.gid, r.gname, r.direction, r.giid, r.lfdNr, r.mfid, r.line, r.editable, r.alignment,
                      r.notBelow, r.noDecimals, r.check, r.showRules, r.position, r.minimum});
    }
    // Rows with running cell ids and sequence numbers.
    void addCells(GridRow row, const std::vector<std::pair<const char*, int>>& cells)
    {
        // Only the direction and field change per cell; a null direction is written as Null. For
        // example, addCells({}, {{"X", 11}, {"X", 12}}) writes cell ids 1 and 2 with sequence
        // numbers 1 and 2.
        for (const auto& [direction, mfid] : cells) {
            row.direction = direction ? Value(direction) : Value();
            row.mfid = mfid;
            add(row);
            // Both counters must hold integers here, since they are read back with toInteger() and
            // dereferenced.
            row.giid = Value(*row.giid.toInteger() + 1);
            row.lfdNr = Value(*row.lfdNr.toInteger() + 1);
        }
    }
    // Returns the current mask ActMS when the lookup by name succeeds, and nullptr when it fails.
    TMaskSet* mask(const char* name) { return Get_MaskSetByBez(QString::fromUtf8(name)) ? ActMS : nullptr; }
    TGridSet* layout(const char* maskName, const char* gridName)
    {
        TGridSet* gs = nullptr;
        TGridInhaltSet *first = nullptr, *last = nullptr;
        // Only the layout is wanted; the first and last cells returned with it are dropped.
        Get_GridSetAddrByGName(mask(maskName), QString::fromUtf8(gridName), gs, first, last);
        return gs;
    }
    // The chain link is passed as a pointer to member, so one walk serves the all-cells chain
    // (NachGIS), the column chain (NachGISX) and the row chain (NachGISY).
    static std::vector<int> positions(TGridInhaltSet* first, TGridInhaltSet* TGridInhaltSet::*next)
    {
        std::vector<int> out;
        for (TGridInhaltSet* c = first; c; c = c->*next)
            out.push_back(c->WPosNr);
        return out;
    }

    TempDataFolder data;
};

} // namespace

TEST_F(GridTest, ColumnsAndRowsGetRunningPositionsInTheirOwnChains)
{
    // Three column cells and two row cells are counted per direction: the columns get positions 1
    // to 3 and the rows 1 and 2, and the all-cells chain keeps insert order.
    addCells({}, {{"X", 11}, {"X", 12}, {"X", 13}, {"Y", 14}, {"Y", 15}});
    Read_Grid();
    TGridSet* g = layout("Projektliste", "StringGrid1");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->WGID, 1);
    EXPECT_EQ(g->MaxEntryX, 3);
    EXPECT_EQ(g->MaxEntryXStr, QStringLiteral("3"));
    EXPECT_EQ(g->MaxEntryY, 2);
    EXPECT_EQ(positions(g->FirstGISX, &TGridInhaltSet::NachGISX), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(positions(g->FirstGISY, &TGridInhaltSet::NachGISY), (std::vector<int>{1, 2}));
    EXPECT_EQ(positions(g->FirstGIS, &TGridInhaltSet::NachGIS), (std::vector<int>{1, 2, 3, 1, 2}));
    // The last column cell is field 13, which is Feld3.
    EXPECT_EQ(g->LastGISX->RefMFS->WMFBez, QStringLiteral("Feld3"));

    // Cell and field point at each other.
    TMaskSet* m = mask("Projektliste");
    // A successful lookup leaves the field in m->ActMFS; Feld4 (field 14) heads the first row.
    ASSERT_TRUE(Get_MaskFeldSetByBez(QStringLiteral("Feld4"), m));
    EXPECT_EQ(m->ActMFS->RefGIS, g->FirstGISY);
    EXPECT_EQ(g->FirstGISY->RefMFS, m->ActMFS);
}

TEST_F(GridTest, DroppedCellsKeepTheirPlaceInTheCount)
{
    GridRow row;
    addCells(row, {{"X", 11}});
    // Cell id 0 drops this row, but its sequence number 2 still counts as a column, so the next
    // column cell gets position 3 and not 2.
    row.giid = 0; // invalid cell id
    row.lfdNr = 2;
    add(row);
    addCells({.giid = 3, .lfdNr = 3}, {{"X", 12}});
    addCells({.giid = 4, .lfdNr = 4}, {{"X", 99}}); // no such field in the mask
    addCells({.giid = 5, .lfdNr = 5}, {{"X", 13}, {nullptr, 14}, {"x", 15}});
    // A sequence number that is not a number drops the row too, yet it is still counted. This
    // brings MaxEntryX to 6: ids 1, 0, 3, 4 and 5, plus this one.
    add({.direction = Value("X"), .giid = 8, .lfdNr = Value("abc"), .mfid = 11});
    Read_Grid();
    TGridSet* g = layout("Projektliste", "StringGrid1");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->MaxEntryX, 6);
    EXPECT_EQ(positions(g->FirstGISX, &TGridInhaltSet::NachGISX), (std::vector<int>{1, 3, 5}));
    // Without direction: in the all-cells chain only; a small x is a row.
    EXPECT_EQ(g->MaxEntryY, 1);
    // Positions 1, 3 and 5 are the surviving columns. The cell without a direction has position
    // -1, and the small-x cell is row 1.
    EXPECT_EQ(positions(g->FirstGIS, &TGridInhaltSet::NachGIS), (std::vector<int>{1, 3, 5, -1, 1}));
    ASSERT_NE(g->FirstGISY, nullptr);
    EXPECT_EQ(g->FirstGISY->WRichtung, QStringLiteral("x"));

    TGridInhaltSet* found = nullptr;
    // Feld4 has no direction, so it sits in neither the column chain nor the row chain, and
    // searches by "X" or "Y" miss it and leave found as nullptr.
    EXPECT_FALSE(Find_GISItem(QStringLiteral("Feld4"), QStringLiteral("X"), found, g->FirstGIS, g->LastGIS, g->FirstGISX,
                              g->LastGISX, g->FirstGISY, g->LastGISY));
    EXPECT_FALSE(Find_GISItem(QStringLiteral("Feld4"), QStringLiteral("Y"), found, g->FirstGIS, g->LastGIS, g->FirstGISX,
                              g->LastGISX, g->FirstGISY, g->LastGISY));
    EXPECT_EQ(found, nullptr);
    // An empty direction searches the all-cells chain, where the cell without a direction carries
    // "?" as its direction.
    ASSERT_TRUE(Find_GISItem(QStringLiteral("Feld4"), QString(), found, g->FirstGIS, g->LastGIS, g->FirstGISX, g->LastGISX,
                             g->FirstGISY, g->LastGISY));
    EXPECT_EQ(found->WRichtung, QStringLiteral("?"));
    EXPECT_EQ(found->WPosNr, -1);
    // Whatever letter a row carries, "Y" searches the rows.
    EXPECT_TRUE(Find_GISItem(QStringLiteral("Feld5"), QStringLiteral("Y"), found, g->FirstGIS, g->LastGIS, g->FirstGISX,
                             g->LastGISX, g->FirstGISY, g->LastGISY));
}

TEST_F(GridTest, FlagsAreNormalised)
{
    struct Case {
        const char* name;
        GridRow row;
        std::function<void(const TGridInhaltSet&)> check;
    };
    // Each case is written into a grid of its own, so every layout's first cell is that case's
    // row. Outcomes shown: 257 gives 1, -2 and 7 are kept, -5 gives -1, -3 gives 0, "c" gives "C",
    // "rechts" gives "R", and blanks give "L".
    const Case cases[] = {
        {"defaults",
         {},
         [](const TGridInhaltSet& c) {
             EXPECT_EQ(c.WAusrichtung, QStringLiteral("L"));
             EXPECT_FALSE(c.WEditierbar || c.WWert_nicht_unterschreiten || c.WWert_ohne_Nachkomma || c.WPruefe_Wert);
             EXPECT_EQ(c.WShow_rules, 0);
             EXPECT_EQ(c.WPositionErmittelt_setzen, -1);
             EXPECT_EQ(c.WMinWert_PositionErmittelt, 0);
             EXPECT_EQ(c.WSLLfdNr, 0);
             EXPECT_TRUE(c.WSLLfdNrStr.isEmpty());
         }},
        {"flags set",
         {.line = 40,
          .editable = -1,
          .alignment = Value("c"),
          .notBelow = -1,
          .noDecimals = -1,
          .check = -1,
          .showRules = 257,
          .position = -2,
          .minimum = 3},
         [](const TGridInhaltSet& c) {
             EXPECT_EQ(c.WSLLfdNr, 40);
             EXPECT_EQ(c.WSLLfdNrStr, QStringLiteral("40"));
             EXPECT_TRUE(c.WEditierbar && c.WWert_nicht_unterschreiten && c.WWert_ohne_Nachkomma && c.WPruefe_Wert);
             EXPECT_EQ(c.WAusrichtung, QStringLiteral("C"));
             EXPECT_EQ(c.WShow_rules, 1);
             EXPECT_EQ(c.WPositionErmittelt_setzen, -2);
             EXPECT_EQ(c.WMinWert_PositionErmittelt, 3);
         }},
        {"out of range",
         {.line = Value("abc"), .editable = 1, .alignment = Value("  "), .showRules = Value("x"), .position = -5, .minimum = -3},
         [](const TGridInhaltSet& c) {
             EXPECT_EQ(c.WSLLfdNr, 0);
             EXPECT_FALSE(c.WEditierbar); // only -1 is Yes
             EXPECT_EQ(c.WAusrichtung, QStringLiteral("L"));
             EXPECT_EQ(c.WShow_rules, 0);
             EXPECT_EQ(c.WPositionErmittelt_setzen, -1);
             EXPECT_EQ(c.WMinWert_PositionErmittelt, 0);
         }},
        {"right, a fixed number",
         {.alignment = Value("rechts"), .position = 7},
         [](const TGridInhaltSet& c) {
             EXPECT_EQ(c.WAusrichtung, QStringLiteral("R"));
             EXPECT_EQ(c.WPositionErmittelt_setzen, 7);
         }},
    };
    int gid = 1;
    // The grid id and name are set per case, so rows that otherwise share the GridRow defaults
    // (cell id 1, field 11) land in separate layouts G1, G2 and so on.
    for (const Case& c : cases) {
        GridRow row = c.row;
        row.gid = gid;
        row.gname = QStringLiteral("G%1").arg(gid++);
        add(row);
    }
    Read_Grid();
    gid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The QByteArray from toUtf8() lives until the end of the full expression, so constData()
        // is still valid while layout() runs.
        TGridSet* g = layout("Projektliste", QStringLiteral("G%1").arg(gid++).toUtf8().constData());
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->FirstGIS, nullptr);
        c.check(*g->FirstGIS);
    }
}

TEST_F(GridTest, LayoutsStartWithEachMaskAndGridAndRowsOfAnUnknownMaskAreSkipped)
{
    addCells({.gid = 1, .gname = Value("StringGrid1")}, {{"X", 11}, {"X", 12}});
    addCells({.gid = 2, .gname = Value("Zweites"), .giid = 10}, {{"Y", 13}});
    // A layout with an invalid id, then one without a name: dropped with their rows.
    addCells({.gid = 0, .gname = Value("Kaputt"), .giid = 20}, {{"X", 14}});
    addCells({.gid = 3, .gname = Value(), .giid = 30}, {{"X", 14}});
    // Rows of a mask that is not loaded, or of no mask at all, are skipped.
    addCells({.mask = Value("Nicht geladen"), .gid = 4, .giid = 40}, {{"X", 11}, {"Y", 12}});
    addCells({.mask = Value(), .gid = 5, .giid = 50}, {{"X", 21}});
    // The same grid id again, under another mask: a layout of its own.
    addCells({.mask = Value("Lichtband konfigurieren"), .gid = 1, .gname = Value("StringGrid1-1"), .giid = 60},
             {{"X", 21}, {"Y", 22}, {"Y", 23}});
    Read_Grid();

    TMaskSet* list = mask("Projektliste");
    // Only StringGrid1 and Zweites survive under Projektliste.
    EXPECT_EQ(core::grids(*list).count(), 2u);
    TGridSet* first = layout("Projektliste", "StringGrid1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MaxEntryX, 2);
    TGridSet* second = layout("Projektliste", "Zweites");
    ASSERT_NE(second, nullptr);
    // The dropped layouts after it leave its counts alone.
    EXPECT_EQ(second->MaxEntryY, 1);
    // Zweites holds only one row cell. The column rows of the dropped layouts that follow it are
    // not credited to it, so its MaxEntryX stays 0.
    EXPECT_EQ(second->MaxEntryX, 0);

    TGridSet* configurator = layout("Lichtband konfigurieren", "StringGrid1-1");
    ASSERT_NE(configurator, nullptr);
    // Grid id 1 reused under the second mask gives a separate layout with one column and two rows.
    EXPECT_EQ(configurator->MaxEntryX, 1);
    EXPECT_EQ(configurator->MaxEntryY, 2);

    // Loading again replaces the layouts.
    Read_Grid();
    EXPECT_EQ(core::grids(*list).count(), 2u);
    // A second Read_Grid gives the same counts, so the layouts are replaced rather than added to.
    EXPECT_EQ(core::gridCells(*layout("Projektliste", "StringGrid1")).count(), 2u);
}

TEST_F(GridTest, LookupsByNameAndByBillOfMaterialsLine)
{
    addCells({.gname = Value("StringGrid1-1")}, {{"X", 11}, {"Y", 12}});
    add({.direction = Value("Y"), .giid = 3, .lfdNr = 3, .mfid = 13, .line = 40});
    Read_Grid();
    TMaskSet* m = mask("Projektliste");
    // gs starts as a non-null marker, so the test can see that a lookup overwrites it, whether it
    // succeeds or fails.
    TGridSet* gs = reinterpret_cast<TGridSet*>(1);
    TGridInhaltSet *cell, *first, *last, *firstX, *lastX, *firstY, *lastY;

    // On success the layout also becomes the mask's current one, ActGS.
    EXPECT_TRUE(Get_GridSetAddrXYByGName(m, QStringLiteral("StringGrid1-1"), gs, first, last, firstX, lastX, firstY, lastY));
    EXPECT_EQ(lastY->WSLLfdNr, 40);
    EXPECT_EQ(m->ActGS, gs);
    // Names match exactly: a different case, an empty name or a mere prefix all fail, and every
    // output is set to nullptr.
    for (const char* name : {"stringgrid1-1", "", "StringGrid1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Get_GridSetAddrXYByGName(m, QString::fromUtf8(name), gs, first, last, firstX, lastX, firstY, lastY));
        EXPECT_EQ(gs, nullptr);
        EXPECT_EQ(first, nullptr);
        EXPECT_EQ(lastY, nullptr);
    }
    // The layout exists only under Projektliste, so looking it up under the other mask fails.
    EXPECT_FALSE(Get_GridSetAddrXYByGName(mask("Lichtband konfigurieren"), QStringLiteral("StringGrid1-1"), gs, first, last,
                                          firstX, lastX, firstY, lastY));

    EXPECT_TRUE(Get_GridSetAddrXYBySLLfdNr(m, QStringLiteral("StringGrid1-1"), 40, gs, cell, first, last, firstX, lastX,
                                           firstY, lastY));
    EXPECT_EQ(cell->RefMFS->WMFBez, QStringLiteral("Feld3"));
    // No line 0 (every cell without a line has 0) and no unused line, but the layout all the same.
    for (int line : {0, 41}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(Get_GridSetAddrXYBySLLfdNr(m, QStringLiteral("StringGrid1-1"), line, gs, cell, first, last, firstX,
                                                lastX, firstY, lastY));
        EXPECT_EQ(cell, nullptr);
        ASSERT_NE(gs, nullptr);
        EXPECT_EQ(gs->WGName, QStringLiteral("StringGrid1-1"));
        EXPECT_NE(firstY, nullptr);
    }
}

TEST_F(GridTest, DeletingAFieldOrAMaskUnlinksTheCells)
{
    addCells({}, {{"X", 11}, {"X", 12}});
    // A later cell for the same field takes the field over.
    addCells({.giid = 3, .lfdNr = 3}, {{"Y", 11}});
    Read_Grid();
    TMaskSet* m = mask("Projektliste");
    TGridSet* g = layout("Projektliste", "StringGrid1");
    ASSERT_TRUE(Get_MaskFeldSetByBez(QStringLiteral("Feld1"), m));
    EXPECT_EQ(m->ActMFS->RefGIS, g->FirstGISY);

    ASSERT_TRUE(Get_MaskFeldSetByBez(QStringLiteral("Feld2"), m));
    // Deleting Feld2 clears its cell's field pointer, but the cell stays in its chain.
    Del_MFSItem(m, m->ActMFS);
    EXPECT_EQ(g->LastGISX->RefMFS, nullptr);

    // Removing the only row cell empties the row chain and also clears Feld1's back reference to
    // it. The two column cells remain.
    Del_GISItem(g, g->FirstGISY);
    EXPECT_EQ(g->FirstGISY, nullptr);
    EXPECT_EQ(g->LastGISY, nullptr);
    ASSERT_TRUE(Get_MaskFeldSetByBez(QStringLiteral("Feld1"), m));
    EXPECT_EQ(m->ActMFS->RefGIS, nullptr);
    EXPECT_EQ(core::gridCells(*g).count(), 2u);
    // Del_MSItem takes the mask out, so a later lookup by name finds nothing.
    Del_MSItem(m); // layouts first, then fields: nothing dangles
    EXPECT_EQ(mask("Projektliste"), nullptr);
}

TEST_F(GridTest, DeletingAFieldThatHeadsTwoCellsClearsBoth)
{
    // Feld1 heads a column and, later, a row: the row cell holds the field's back reference,
    // the column cell still points to the field.
    addCells({}, {{"X", 11}, {"X", 12}});
    addCells({.giid = 3, .lfdNr = 3}, {{"Y", 11}});
    Read_Grid();
    TMaskSet* m = mask("Projektliste");
    TGridSet* g = layout("Projektliste", "StringGrid1");
    ASSERT_TRUE(Get_MaskFeldSetByBez(QStringLiteral("Feld1"), m));
    ASSERT_EQ(g->FirstGISX->RefMFS, m->ActMFS);
    ASSERT_EQ(g->FirstGISY->RefMFS, m->ActMFS);

    Del_MFSItem(m, m->ActMFS);
    // Both cells lose the field, including the column cell that the field's back reference did not
    // name.
    EXPECT_EQ(g->FirstGISX->RefMFS, nullptr);
    EXPECT_EQ(g->FirstGISY->RefMFS, nullptr);
    TGridInhaltSet* found = nullptr;
    // Feld1 can no longer be found, while Feld2 in the same chain still is.
    EXPECT_FALSE(Find_GISItem(QStringLiteral("Feld1"), QStringLiteral("X"), found, g->FirstGIS, g->LastGIS, g->FirstGISX,
                              g->LastGISX, g->FirstGISY, g->LastGISY));
    EXPECT_TRUE(Find_GISItem(QStringLiteral("Feld2"), QStringLiteral("X"), found, g->FirstGIS, g->LastGIS, g->FirstGISX,
                             g->LastGISX, g->FirstGISY, g->LastGISY));
}

namespace {

// A list grid as the forms fill it: row 0 the headings, data from row 1. Remembers every row
// read so that the search can be held to the data rows.
class RecordingModel : public QStandardItemModel {
public:
    // Column 1 holds the heading in row 0 and the names from row 1. The model has names.size() + 1
    // rows and 3 columns.
    explicit RecordingModel(const QStringList& names)
        : QStandardItemModel(int(names.size()) + 1, 3)
    {
        setItem(0, 1, new QStandardItem(QStringLiteral("Name")));
        for (int i = 0; i < names.size(); ++i)
            setItem(i + 1, 1, new QStandardItem(names[i]));
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every row read is recorded; a read through an invalid index is recorded as -1.
        rowsRead.insert(index.isValid() ? index.row() : -1);
        return QStandardItemModel::data(index, role);
    }
    // This is mutable because data() is const.
    mutable std::set<int> rowsRead;
};

} // namespace

TEST_F(GridTest, IncrementalSearchFindsTheRowAndReadsOnlyDataRows)
{
    // Feld5 has no direction, so it has no position. Feld1 gets column position 1, the model's
    // name column, and Feld2 gets position 2, an empty column.
    addCells({}, {{nullptr, 15}, {"X", 11}, {"X", 12}});
    Read_Grid();
    const QStringList rows = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
    struct Case {
        QStringList rows;
        const char* field;
        const char* search;
        int row;
    };
    // The row found is where the text would stand among the data rows: the first row not sorting
    // below it, or the last row when everything sorts below. For example, "Bx" lands on Gamma (row
    // 3) and "Zz" also gives row 3.
    const Case cases[] = {
        {rows, "Feld1", "Beta", 2},
        {rows, "Feld1", "Bx", 3}, // between Beta and Gamma: where it would stand
        {rows, "Feld1", "Al", 1},
        {rows, "Feld1", "Gam", 3},
        {rows, "Feld1", "Zz", 3}, // past the last row
        {rows, "Feld1", "beta", 3}, // character codes: small letters after capitals
        {rows, "Feld1", "", 1}, // never the heading row
        {rows, "Feld2", "Beta", 3}, // an empty column: everything sorts before the text
        {rows, "Feld3", "Beta", 0}, // no grid cell for the field
        {rows, "Feld5", "Beta", 0}, // a cell without direction has no position
        {rows, "Feld9", "Beta", 0}, // no such field
        {{}, "Feld1", "Beta", 0}, // no data rows
        {{QStringLiteral("Beta")}, "Feld1", "Alpha", 1},
        {{QStringLiteral("Beta")}, "Feld1", "Cx", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " '" + c.search + "' in " + c.rows.join(u',').toStdString());
        RecordingModel grid(c.rows);
        int row = -1;
        const bool found =
            Suche_Eintrag(grid, QStringLiteral("Projektliste"), QString::fromUtf8(c.field), QString::fromUtf8(c.search), row);
        EXPECT_EQ(row, c.row);
        // Found is reported exactly when some data row is returned, even when no row matches the
        // text.
        EXPECT_EQ(found, c.row > 0);
        // Every read stays within rows 1 to rowCount() - 1: the heading row 0 is never read, and
        // no read uses an invalid index.
        for (int r : grid.rowsRead) {
            EXPECT_GE(r, 1);
            EXPECT_LT(r, grid.rowCount());
        }
    }
    // The search made the mask current.
    EXPECT_EQ(ActMS, mask("Projektliste"));
    RecordingModel grid(rows);
    int row = -1;
    // An unknown mask fails and sets the row to 0.
    EXPECT_FALSE(Suche_Eintrag(grid, QStringLiteral("Unbekannt"), QStringLiteral("Feld1"), QStringLiteral("A"), row));
    EXPECT_EQ(row, 0);
}
