// The layer rule by which a command takes what the active window shows: the
// window's current layer among visible layers, and the "all layers" switch
// (display flag 26) that shows every layer but the hidden background ones.
// The tests of the commands that follow the rule walk these cases.
#pragma once

#include "commands/tests/CommandTestSupport.h"
#include "project/RLayers.h"

struct LayerRuleCase
{
    const char* szName;
    bool bVisible, bBackground;
    bool bTakenAlone, bTakenWithAllLayers;
};

inline const LayerRuleCase aLayerRuleCases[] = {
    {"shown normal layer", true, false, true, true},
    {"hidden normal layer", false, false, false, true},
    {"shown background layer", true, true, true, true},
    {"hidden background layer", false, true, false, false},
};

// A plan window on the project, active, whose current layer is a shown
// normal layer of its own; every visible layer shows, not the current alone.
inline CChildFrame* pOpenPlanOnItsOwnLayer(CMainFrame* pMain, CKapDoc* pDoc)
{
    CChildFrame* pFrame = pOpenFramedPlan(pMain, pDoc);
    if (pFrame == nullptr)
        return nullptr;
    AfxPumpPendingMessages();
    if (pMain->MDIGetActive() != pFrame)
        return nullptr;
    CRLayers* pLayers = pDoc->pGetLayers();
    pLayers->vSetCurrentOnly(false);
    const int nCurrent = pLayers->nAddLayer("current", false);
    pLayers->vSetLayer(nCurrent, "current", true, false);
    pFrame->m_nCurLayer = nCurrent;
    return pFrame;
}

// The layer of a case, added to the project as the case describes.
inline int nAddCaseLayer(CKapDoc* pDoc, const LayerRuleCase& c)
{
    CRLayers* pLayers = pDoc->pGetLayers();
    const int nLayer = pLayers->nAddLayer(c.szName, c.bBackground);
    pLayers->vSetLayer(nLayer, c.szName, c.bVisible, c.bBackground);
    return nLayer;
}
