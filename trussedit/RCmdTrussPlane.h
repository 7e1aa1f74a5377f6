// Menu command 32839 "Truss macro": the user chooses a truss macro and
// clicks roof surfaces; the macro fills each one with trusses. A surface the
// macro cannot fill may be described by a few points instead, from which the
// macro builds a temporary roof plane to fill.
#pragma once

#include "commands/RCommand.h"
#include "core/GPointArray.h"

#include <memory>

class CKapDoc;
class CRFloat;
class CRRoofPlaneAr;
class CRRoofSurface;
class CRTrussMacroBas;

class CRCmdTrussPlane : public CRCommand
{
public:
    explicit CRCmdTrussPlane(UINT nId = 32839);
    // With a macro already chosen the command starts at the surface click.
    CRCmdTrussPlane(UINT nId, CRTrussMacroBas* pMacro);
    ~CRCmdTrussPlane() override;

    void vDo() override;
    void vOnEscape() override;
    void vOnStepBack() override;
    void vOnCalculator() override;
    void vTerminate() override;
    bool bInUse(UINT nID) override;
    UINT nMapMessageId(UINT nID) override;
    void vOnDocRestored() override { m_bFirstRun = 1; }

    int m_nState = 0;
    UINT m_nCommandId = 32839;
    std::unique_ptr<CRTrussMacroBas> m_pMacro;
    int m_bFirstRun = 1;
    CGPointArray m_aPoints;
    std::unique_ptr<CRFloat> m_pPicture;
    int m_nPointCount = 0;
    CRRoofSurface* m_pSurface = nullptr;

private:
    void vChooseMacro();
    void vAskSurface();
    void vTakeSurfaceClick();
    void vOfferOutline(bool bForced);
    void vClosePicture();
    int nRunMacro();
    void vRunOnOutline();
    void vAfterRun();
    void vRestartOutline();
};

bool bAllPlanesHaveSurfaces(const CRRoofPlaneAr& aPlanes);
// Every surface of every plane lifted by the height.
void vRaiseSurfaces(CRRoofPlaneAr& aPlanes, double dHeight);
// Every roof surface of the document's planes deleted, then the roofs updated.
void vRefreshRoofSurfaces(CKapDoc* pDoc);
