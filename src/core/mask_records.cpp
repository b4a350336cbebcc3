#include "core/mask_records.h"

namespace {

TGridInhaltSet* noCursor = nullptr;

} // namespace

namespace core {

const QColor& defaultFontColor()
{
    static const QColor color = Get_FontColorByFontColorName(QStringLiteral("clWindowText"));
    return color;
}

} // namespace core

// ---------------------------------------------------------------------------------------------
// List maintenance

void Init_MaskSet()
{
    // At start the list is empty; a second start (tests, a reopened database) frees what an
    // earlier one loaded instead of losing it.
    while (FirstMS)
        Del_MSItem(FirstMS);
    core::masks().init();
}
bool Crt_MSItem(bool AddAtLast)
{
    return core::masks().create(AddAtLast);
}

bool Crt_MFSItem(TMaskSet* WMS, bool AddAtLast)
{
    return WMS && core::maskFields(*WMS).create(AddAtLast);
}

bool Crt_MFISItem(TMaskFeldSet* WMFS, bool AddAtLast)
{
    return WMFS && core::maskContents(*WMFS).create(AddAtLast);
}

void Del_MFISItem(TMaskFeldSet* WMFS, TMaskFeldInhaltSet* WMFIS)
{
    if (WMFS)
        core::maskContents(*WMFS).remove(WMFIS);
}

void Del_MFSItem(TMaskSet* WMS, TMaskFeldSet* WMFS)
{
    if (!WMS || !WMFS)
        return;
    core::maskContents(*WMFS).clear();
    // RefGIS names only the last cell headed by the field; earlier cells of the mask's layouts
    // may point to it too, and none may keep pointing to the freed field.
    for (TGridSet* g = WMS->FirstGS; g; g = g->NachGS)
        for (TGridInhaltSet* c = g->FirstGIS; c; c = c->NachGIS)
            if (c->RefMFS == WMFS)
                c->RefMFS = nullptr;
    core::maskFields(*WMS).remove(WMFS);
}

void Del_MSItem(TMaskSet* WMS)
{
    if (!WMS)
        return;
    while (WMS->FirstGS)
        Del_GSItem(WMS, WMS->FirstGS);
    while (WMS->FirstMFS)
        Del_MFSItem(WMS, WMS->FirstMFS);
    core::masks().remove(WMS);
}

void Init_MSItem(TMaskSet* WMS)
{
    core::MaskList::initItem(WMS);
}
void Init_MFSItem(TMaskFeldSet* WMFS)
{
    core::MaskFieldList::initItem(WMFS);
}
void Init_MFISItem(TMaskFeldInhaltSet* WMFIS)
{
    core::MaskContentList::initItem(WMFIS);
}

namespace core {

GridColumnChain gridColumns(TGridSet& g)
{
    return GridColumnChain(noCursor, g.FirstGISX, g.LastGISX);
}
GridRowChain gridRows(TGridSet& g)
{
    return GridRowChain(noCursor, g.FirstGISY, g.LastGISY);
}

} // namespace core

// ---------------------------------------------------------------------------------------------
// Grid layouts

void Init_GSItem(TGridSet* WGS)
{
    core::GridList::initItem(WGS);
}
void Init_GISItem(TGridInhaltSet* WGIS)
{
    core::GridCellList::initItem(WGIS);
}

bool Crt_GSItem(TMaskSet* WMS, bool AddAtLast)
{
    return WMS && core::grids(*WMS).create(AddAtLast);
}
bool Crt_GISItem(TGridSet* WGS, bool AddAtLast)
{
    return WGS && core::gridCells(*WGS).create(AddAtLast);
}

void Del_GISItem(TGridSet* WGS, TGridInhaltSet* WGIS)
{
    if (!WGS || !WGIS)
        return;
    if (WGIS->RefMFS && WGIS->RefMFS->RefGIS == WGIS)
        WGIS->RefMFS->RefGIS = nullptr;
    core::gridColumns(*WGS).unlink(WGIS);
    core::gridRows(*WGS).unlink(WGIS);
    core::gridCells(*WGS).remove(WGIS);
}

void Del_GSItem(TMaskSet* WMS, TGridSet* WGS)
{
    if (!WMS || !WGS)
        return;
    while (WGS->FirstGIS)
        Del_GISItem(WGS, WGS->FirstGIS);
    core::grids(*WMS).remove(WGS);
}
