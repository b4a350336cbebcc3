#pragma once
// The records of masks and their grid layouts: a mask owns its caption slots (fields) with
// their contents per language, and its grid layouts with their cells; a cell points to the
// field heading it and the field back to its cell. The lists and their maintenance are here;
// loading and lookups are in core/masks.h and core/grid.h.
#include "core/base/fonts.h"
#include "core/base/record_list.h"

#include <QColor>
#include <QSet>
#include <QString>

struct TGridSet;
struct TGridInhaltSet;

namespace core {
// The colour of window text, what a content has when none is given.
const QColor& defaultFontColor();

// The texts one load stores, each kept once: captions, numbers and names repeat across masks,
// fields and languages, and a record holding a shared copy costs no memory of its own.
class SharedTexts {
public:
    QString operator()(const QString& text) { return *texts_.insert(text); }

private:
    QSet<QString> texts_;
};
} // namespace core

// One field's content in one language. The numbers come first and the character set and the
// pitch share a word: a load keeps one of these per field and language, and this keeps each in
// a smaller heap block.
struct TMaskFeldInhaltSet {
    int WSpracheID = 0;
    int WFeldGroesse = 0; // width in pixels at 96 DPI (buttons, grid columns)
    int WFeldFontHeight = -11; // pixel height, negative as stored; the size decides in the end
    int WFeldFontSize = 8; // points
    int WFeldFontCharset : 16 = 1; // kept for completeness; Qt fonts have no character set
    core::FontPitch WFeldFontPitch : 8 = core::FontPitch::Default;
    core::FontStyles WFeldFontStyle;
    QColor WFeldFontColor = core::defaultFontColor();
    QString WFeldData; // the caption or text, up to 200 characters
    QString WFeldFontName = QStringLiteral("MS Sans Serif");
    TMaskFeldInhaltSet* NachMFIS = nullptr;
    TMaskFeldInhaltSet* VorMFIS = nullptr;
};

// One caption slot of a mask.
struct TMaskFeldSet {
    int WMFID = 0;
    QString WMFNr; // ordering number as stored, up to 80 characters
    QString WMFBez; // the name code looks up, as stored, up to 50 characters
    QString WMFDBTabelle; // table and column of the value a list-grid column shows
    QString WMFDBFeldName;
    QString WMFDBFeldTyp; // one letter
    TGridInhaltSet* RefGIS = nullptr; // the grid cell headed by this field
    TMaskFeldInhaltSet* ActMFIS = nullptr;
    TMaskFeldInhaltSet* FirstMFIS = nullptr;
    TMaskFeldInhaltSet* LastMFIS = nullptr;
    TMaskFeldSet* NachMFS = nullptr;
    TMaskFeldSet* VorMFS = nullptr;
};

// The text set of one form.
struct TMaskSet {
    int WMaskID = 0;
    QString WMaskBez; // as stored, up to 50 characters
    TMaskFeldSet* ActMFS = nullptr;
    TMaskFeldSet* FirstMFS = nullptr;
    TMaskFeldSet* LastMFS = nullptr;
    TGridSet* ActGS = nullptr;
    TGridSet* FirstGS = nullptr;
    TGridSet* LastGS = nullptr;
    TMaskSet* NachMS = nullptr;
    TMaskSet* VorMS = nullptr;
};

// The mask list; ActMS is the current mask (selected by the lookups).
inline TMaskSet* ActMS = nullptr;
inline TMaskSet* FirstMS = nullptr;
inline TMaskSet* LastMS = nullptr;

namespace core {
using MaskList = RecordList<TMaskSet, &TMaskSet::NachMS, &TMaskSet::VorMS>;
using MaskFieldList = RecordList<TMaskFeldSet, &TMaskFeldSet::NachMFS, &TMaskFeldSet::VorMFS>;
using MaskContentList = RecordList<TMaskFeldInhaltSet, &TMaskFeldInhaltSet::NachMFIS, &TMaskFeldInhaltSet::VorMFIS>;
inline MaskList masks()
{
    return MaskList(ActMS, FirstMS, LastMS);
}
inline MaskFieldList maskFields(TMaskSet& m)
{
    return MaskFieldList(m.ActMFS, m.FirstMFS, m.LastMFS);
}
inline MaskContentList maskContents(TMaskFeldSet& f)
{
    return MaskContentList(f.ActMFIS, f.FirstMFIS, f.LastMFIS);
}
} // namespace core

// List maintenance.
void Init_MaskSet(); // forgets the list without freeing it (start-up only)
bool Crt_MSItem(bool AddAtLast);
bool Crt_MFSItem(TMaskSet* WMS, bool AddAtLast);
bool Crt_MFISItem(TMaskFeldSet* WMFS, bool AddAtLast);
// Deleting a mask deletes its grid layouts, then its fields; a field its contents, and the
// grid cell that pointed to it forgets it.
void Del_MSItem(TMaskSet* WMS);
void Del_MFSItem(TMaskSet* WMS, TMaskFeldSet* WMFS);
void Del_MFISItem(TMaskFeldSet* WMFS, TMaskFeldInhaltSet* WMFIS);
void Init_MSItem(TMaskSet* WMS);
void Init_MFSItem(TMaskFeldSet* WMFS);
void Init_MFISItem(TMaskFeldInhaltSet* WMFIS);

// One cell of a layout: the definition of one column ("X") or one row (any other letter). The
// texts and links first, the numbers and flags packed after them.
struct TGridInhaltSet {
    QString WRichtung = QStringLiteral(" "); // "X" column, other letter row, "?" none given
    QString WSLLfdNrStr;
    QString WAusrichtung; // "L", "C" or "R" ("L" after loading when blank)
    TMaskFeldSet* RefMFS = nullptr; // the field heading this column or row
    TGridInhaltSet* NachGIS = nullptr; // all cells
    TGridInhaltSet* VorGIS = nullptr;
    TGridInhaltSet* NachGISX = nullptr; // column cells
    TGridInhaltSet* VorGISX = nullptr;
    TGridInhaltSet* NachGISY = nullptr; // row cells
    TGridInhaltSet* VorGISY = nullptr;
    int WPosNr = 0; // column or row number from 1; -1 without direction
    int WGIID = 0;
    int WGILfdNr = 0;
    int WSLLfdNr = 0; // bill-of-materials line number, 0 when none
    int WPositionErmittelt_setzen = -1; // -1, -2 or a value of 0 or more
    int WMinWert_PositionErmittelt = 0;
    bool WEditierbar = false;
    bool WWert_nicht_unterschreiten = false;
    bool WWert_ohne_Nachkomma = false;
    bool WPruefe_Wert = false;
    quint8 WShow_rules = 0;
};

// One layout of a mask.
struct TGridSet {
    int WGID = 0;
    QString WGIDStr;
    QString WGName; // as stored, up to 50 characters
    int MaxEntryX = 0; // column cells, dropped ones included
    QString MaxEntryXStr;
    int MaxEntryY = 0; // row cells, dropped ones included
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
// The column and row chains run through the cells of the all-cells chain; they have no cursor.
using GridColumnChain = RecordList<TGridInhaltSet, &TGridInhaltSet::NachGISX, &TGridInhaltSet::VorGISX>;
using GridRowChain = RecordList<TGridInhaltSet, &TGridInhaltSet::NachGISY, &TGridInhaltSet::VorGISY>;
GridColumnChain gridColumns(TGridSet& g);
GridRowChain gridRows(TGridSet& g);
using GridList = RecordList<TGridSet, &TGridSet::NachGS, &TGridSet::VorGS>;
using GridCellList = RecordList<TGridInhaltSet, &TGridInhaltSet::NachGIS, &TGridInhaltSet::VorGIS>;
inline GridList grids(TMaskSet& m)
{
    return GridList(m.ActGS, m.FirstGS, m.LastGS);
}
inline GridCellList gridCells(TGridSet& g)
{
    return GridCellList(g.ActGIS, g.FirstGIS, g.LastGIS);
}
} // namespace core

void Init_GSItem(TGridSet* WGS);
void Init_GISItem(TGridInhaltSet* WGIS);
bool Crt_GSItem(TMaskSet* WMS, bool AddAtLast);
bool Crt_GISItem(TGridSet* WGS, bool AddAtLast);
void Del_GISItem(TGridSet* WGS, TGridInhaltSet* WGIS);
void Del_GSItem(TMaskSet* WMS, TGridSet* WGS);
