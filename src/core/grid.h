#pragma once
// Grid layouts of the masks (records in core/mask_records.h): which columns and rows a string
// grid has, in which order, headed by which mask field, standing for which bill-of-materials
// line, with the flags the editing and quantity rules read; loading and lookups. And the
// incremental search in a sorted list-grid column.
#include "core/base/database.h"
#include "core/mask_records.h"

#include <QString>

class QAbstractItemModel;

// (Re)loads the layouts of all masks in memory from ATGridInhalt in one pass.
void Read_Grid(core::Connection db);
void Read_Grid();

// The layout lookups set every output to none first, compare the name exactly and leave the
// mask's ActGS on the layout found.
bool Get_GridSetAddrByGName(TMaskSet* WActMS, const QString& WGName, TGridSet*& WActGS, TGridInhaltSet*& WFirstGIS,
                            TGridInhaltSet*& WLastGIS);
bool Get_GridSetAddrXYByGName(TMaskSet* WActMS, const QString& WGName, TGridSet*& WActGS, TGridInhaltSet*& WFirstGIS,
                              TGridInhaltSet*& WLastGIS, TGridInhaltSet*& WFirstGISX, TGridInhaltSet*& WLastGISX,
                              TGridInhaltSet*& WFirstGISY, TGridInhaltSet*& WLastGISY);
// True when the layout has a cell for that line; the layout and its chains are given back
// also when no cell matches.
bool Get_GridSetAddrXYBySLLfdNr(TMaskSet* WActMS, const QString& WGName, int WSLLfdNr, TGridSet*& WActGS,
                                TGridInhaltSet*& WActGIS, TGridInhaltSet*& WFirstGIS, TGridInhaltSet*& WLastGIS,
                                TGridInhaltSet*& WFirstGISX, TGridInhaltSet*& WLastGISX, TGridInhaltSet*& WFirstGISY,
                                TGridInhaltSet*& WLastGISY);
// Searches the row chain for "Y", the column chain for "X", all cells otherwise.
bool Find_GISItem(const QString& WMFBez, const QString& WRichtung, TGridInhaltSet*& WActGIS, TGridInhaltSet* WFirstGIS,
                  TGridInhaltSet* WLastGIS, TGridInhaltSet* WFirstGISX, TGridInhaltSet* WLastGISX,
                  TGridInhaltSet* WFirstGISY, TGridInhaltSet* WLastGISY);

// Incremental search in a list grid. The model holds the grid as a string grid does: row 0
// and column 0 are the headings, data rows start at 1. The column is the position of the grid
// cell headed by the mask field; WRow is the row where WSuchStr stands or would stand in that
// column sorted by character codes. Only data rows are ever read.
bool Suche_Eintrag(const QAbstractItemModel& WStringGrid, const QString& WMaskenName, const QString& WMaskenFeldName,
                   const QString& WSuchStr, int& WRow);
int Suche_EintragItem(const QAbstractItemModel& WStringGrid, int WCol, const QString& WSuchStr, int WRowStart, int WRowEnd);
