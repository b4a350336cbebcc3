#pragma once
// Grid layouts of the masks: which columns and rows a string grid has, in which order, headed
// by which mask field, standing for which bill-of-materials line, with the flags the editing
// and quantity rules read. And the incremental search in a sorted list-grid column.
#include "core/masks.h"

#include <QString>

class QAbstractItemModel;

// One cell of a layout: the definition of one column ("X") or one row (any other letter).
struct TGridInhaltSet {
    QString WRichtung = QStringLiteral(" "); // "X" column, other letter row, "?" none given
    int WPosNr = 0;                          // column or row number from 1; -1 without direction
    int WGIID = 0;
    QString WGIIDStr;
    int WGILfdNr = 0;
    QString WGILfdNrStr;
    TMaskFeldSet* RefMFS = nullptr;          // the field heading this column or row
    int WSLLfdNr = 0;                        // bill-of-materials line number, 0 when none
    QString WSLLfdNrStr;
    bool WEditierbar = false;
    QString WAusrichtung;                    // "L", "C" or "R" ("L" after loading when blank)
    bool WWert_nicht_unterschreiten = false;
    bool WWert_ohne_Nachkomma = false;
    bool WPruefe_Wert = false;
    quint8 WShow_rules = 0;
    int WPositionErmittelt_setzen = -1;      // -1, -2 or a value of 0 or more
    int WMinWert_PositionErmittelt = 0;
    TGridInhaltSet* NachGIS = nullptr;       // all cells
    TGridInhaltSet* VorGIS = nullptr;
    TGridInhaltSet* NachGISX = nullptr;      // column cells
    TGridInhaltSet* VorGISX = nullptr;
    TGridInhaltSet* NachGISY = nullptr;      // row cells
    TGridInhaltSet* VorGISY = nullptr;
};

// One layout of a mask.
struct TGridSet {
    int WGID = 0;
    QString WGIDStr;
    QString WGName;          // as stored, up to 50 characters
    int MaxEntryX = 0;       // column cells, dropped ones included
    QString MaxEntryXStr;
    int MaxEntryY = 0;       // row cells, dropped ones included
    QString MaxEntryYStr;
    TGridInhaltSet* ActGIS = nullptr;
    TGridInhaltSet* FirstGIS = nullptr;
    TGridInhaltSet* LastGIS = nullptr;
    TGridInhaltSet* FirstGISX = nullptr;
    TGridInhaltSet* LastGISX = nullptr;
    TGridInhaltSet* FirstGISY = nullptr;
    TGridInhaltSet* LastGISY = nullptr;
    TGridSet* NachGS = nullptr;
    TGridSet* VorGS = nullptr;
};

namespace core {
using GridList = RecordList<TGridSet, &TGridSet::NachGS, &TGridSet::VorGS>;
using GridCellList = RecordList<TGridInhaltSet, &TGridInhaltSet::NachGIS, &TGridInhaltSet::VorGIS>;
inline GridList grids(TMaskSet& m) { return GridList(m.ActGS, m.FirstGS, m.LastGS); }
inline GridCellList gridCells(TGridSet& g) { return GridCellList(g.ActGIS, g.FirstGIS, g.LastGIS); }
} // namespace core

void Init_GSItem(TGridSet* WGS);
void Init_GISItem(TGridInhaltSet* WGIS);
bool Crt_GSItem(TMaskSet* WMS, bool AddAtLast);
bool Crt_GISItem(TGridSet* WGS, bool AddAtLast);
void Del_GISItem(TGridSet* WGS, TGridInhaltSet* WGIS);
void Del_GSItem(TMaskSet* WMS, TGridSet* WGS);

// (Re)loads the layouts of all masks in memory from ATGridInhalt in one pass.
void Read_Grid();

// The layout lookups set every output to none first, compare the name exactly and leave the
// mask's ActGS on the layout found.
bool Get_GridSetAddrByGName(TMaskSet* WActMS, const QString& WGName, TGridSet*& WActGS,
                            TGridInhaltSet*& WFirstGIS, TGridInhaltSet*& WLastGIS);
bool Get_GridSetAddrXYByGName(TMaskSet* WActMS, const QString& WGName, TGridSet*& WActGS,
                              TGridInhaltSet*& WFirstGIS, TGridInhaltSet*& WLastGIS,
                              TGridInhaltSet*& WFirstGISX, TGridInhaltSet*& WLastGISX,
                              TGridInhaltSet*& WFirstGISY, TGridInhaltSet*& WLastGISY);
// True when the layout has a cell for that line; the layout and its chains are given back
// also when no cell matches.
bool Get_GridSetAddrXYBySLLfdNr(TMaskSet* WActMS, const QString& WGName, int WSLLfdNr,
                                TGridSet*& WActGS, TGridInhaltSet*& WActGIS,
                                TGridInhaltSet*& WFirstGIS, TGridInhaltSet*& WLastGIS,
                                TGridInhaltSet*& WFirstGISX, TGridInhaltSet*& WLastGISX,
                                TGridInhaltSet*& WFirstGISY, TGridInhaltSet*& WLastGISY);
// Searches the row chain for "Y", the column chain for "X", all cells otherwise.
bool Find_GISItem(const QString& WMFBez, const QString& WRichtung, TGridInhaltSet*& WActGIS,
                  TGridInhaltSet* WFirstGIS, TGridInhaltSet* WLastGIS, TGridInhaltSet* WFirstGISX,
                  TGridInhaltSet* WLastGISX, TGridInhaltSet* WFirstGISY, TGridInhaltSet* WLastGISY);

// Incremental search in a list grid. The model holds the grid as a string grid does: row 0
// and column 0 are the headings, data rows start at 1. The column is the position of the grid
// cell headed by the mask field; WRow is the row where WSuchStr stands or would stand in that
// column sorted by character codes. Only data rows are ever read.
bool Suche_Eintrag(const QAbstractItemModel& WStringGrid, const QString& WMaskenName,
                   const QString& WMaskenFeldName, const QString& WSuchStr, int& WRow);
int Suche_EintragItem(const QAbstractItemModel& WStringGrid, int WCol, const QString& WSuchStr,
                      int WRowStart, int WRowEnd);
