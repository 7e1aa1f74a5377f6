#include "designlink/RSelQuery.h"

#include <cmath>

#include "app/KapApp.h"
#include "app/KapChildFrame.h"
#include "app/KapDoc.h"
#include "core/RSelAr.h"
#include "designlink/TrussLists.h"
#include "dialogs/QueryTree.h"
#include "platform/afx/ui/AfxCursor.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinProfile.h"
#include "project/RLayers.h"
#include "roof/RRoofSurface.h"
#include "runtime/AppUtils.h"
#include "runtime/Profile.h"
#include "runtime/WindowHelpers.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RChord.h"
#include "trussdata/RDimensions.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussedit/CollectSurfaces.h"
#include "walls/RWall.h"
#include "walls/RWallAr.h"
#include "walls/RWallType.h"
#include "views/KapView.h"

namespace kvselquery
{
constexpr UINT IDS_SUPPORT_COUNT_KEY = 62708;
constexpr UINT IDS_GEOMETRY_SECTION = 64777;
constexpr LPCTSTR pszQuerySection = "Query";
constexpr LPCTSTR pszMethodKey = "Method";
// The truss slots in the order they are tested.
constexpr int aTrussSlots[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 19, 20, 23};
enum : int
{
    SLOT_WALL_Z = 0, SLOT_SURFACE_Z = 1, SLOT_TOP_CHORD = 2, SLOT_BOTTOM_CHORD = 3, SLOT_THICKNESS = 4, SLOT_PLY = 5,
    SLOT_GIRDER = 6, SLOT_SUPPORTS = 7, SLOT_SPAN = 8, SLOT_PITCH = 9, SLOT_FAILED = 10, SLOT_UNDESIGNED = 11,
    SLOT_TRUSS = 12, SLOT_INFILL = 13, SLOT_UNDEFINED = 14, SLOT_VALLEY = 15, SLOT_CEILING = 16, SLOT_ROOF = 17,
    SLOT_SURFACE_PITCH = 18, SLOT_SPACING = 19, SLOT_PRODUCTION_SET = 20, SLOT_JOISTS = 21, SLOT_CASSETTES = 22,
    SLOT_PRINT_USE = 23, SLOT_VIRTUAL = 24, SLOT_INNER = 25, SLOT_OUTER = 26, SLOT_FIREWALL = 27,
    SLOT_RIM_JOISTS = 28, SLOT_RIM_BOARDS = 29,
};
constexpr int COMMON_PRODUCTION_SETS_ON = 254;
constexpr int COMMON_PRODUCTION_SET_COUNT = 255;

CString strLoad(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

CString strDesignValue(const CString& strFile, LPCTSTR pszSection, LPCTSTR pszKey)
{
    char szBuffer[129] = {};
    GetPrivateProfileString(pszSection, pszKey, "", szBuffer, sizeof(szBuffer), strFile);
    return szBuffer;
}

void vAddUnique(CObArray& a, CObject* p)
{
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] == p)
            return;
    a.Add(p);
}

// One wall or surface condition: a match counts, a miss rejects with And.
struct Tally
{
    bool bOr;
    bool bMatched = false;
    bool bRejected = false;
    void vTake(const CRSelQuery::Slot& slot, bool bMatch)
    {
        if (!slot.bEnabled)
            return;
        if (bMatch)
            bMatched = true;
        else if (!bOr)
            bRejected = true;
    }
};
} // namespace kvselquery

CRSelQuery::CRSelQuery(CWnd* pParent) : CDialog(IDD, pParent) {}

CRSelQuery::~CRSelQuery() { delete m_pConditions; }

BOOL CRSelQuery::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_place.SubclassDlgItem(IDC_PLACE, this);
    m_pConditions = new CQueryTree;
    CRect rc;
    m_place.GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_pConditions->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                              LVS_OWNERDRAWFIXED | LVS_SHAREIMAGELISTS,
                          rc, this, IDC_CONDITIONS);
    m_pConditions->vBuildQueryTree();
    m_pConditions->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_pConditions->MoveWindow(&rc);
    m_pConditions->SetFocus();
    const int nMethod = GetPrivateProfileInt(kvselquery::pszQuerySection, kvselquery::pszMethodKey, 1, CKapApp::strGetIniPath(TRUE));
    CheckRadioButton(IDC_AND, IDC_OR, nMethod != 0 ? IDC_OR : IDC_AND);
    return FALSE;
}

void CRSelQuery::OnOK()
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (m_pConditions != nullptr)
    {
        m_pConditions->vReadCriteria();
        for (int i = 0; i < nSlots; ++i)
        {
            m_aSlots[i].bEnabled = m_pConditions->bActive[i] != 0;
            m_aSlots[i].dValue = m_pConditions->dValue[i];
            m_aSlots[i].nCompare = m_pConditions->nOperator[i];
        }
    }
    CWaitCursor wait;
    const bool bOr = IsDlgButtonChecked(IDC_OR) != 0;
    if (pDoc != nullptr)
    {
        CObArray aFound;
        vQuery(pDoc, m_aSlots, bOr, aFound);
        if (CRSelAr* pSelection = pDoc->pGetSelection())
            for (INT_PTR i = 0; i < aFound.GetSize(); ++i)
                if (!bContains(*pSelection, aFound[i]))
                    pSelection->Add(aFound[i]);
        pDoc->vNotifyFrames(pDoc->pGetSelection());
        // The plans draw the selection afresh, not from their caches.
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;)
            if (auto* pView = DYNAMIC_DOWNCAST(CKapView, pDoc->GetNextView(pos)))
                pView->vResetCaches();
        vRefreshDocViews(pDoc);
    }
    CString strMethod;
    strMethod.Format("%i", bOr ? 1 : 0);
    WritePrivateProfileString(kvselquery::pszQuerySection, kvselquery::pszMethodKey, strMethod, CKapApp::strGetIniPath(TRUE));
    CDialog::OnOK();
}

bool CRSelQuery::bMatches(double v, const Slot& slot)
{
    switch (slot.nCompare)
    {
    case 0: return std::fabs(v - slot.dValue) < 0.001;
    case 1: return v > slot.dValue;
    case 2: return v < slot.dValue;
    default: return false;
    }
}

bool CRSelQuery::bConsidered(CKapDoc* pDoc, CRObject* pObject)
{
    return bPassesLayerRule(pDoc, pObject);
}

std::vector<double> CRSelQuery::aTrussValues(CKapDoc* pDoc, CRTruss* pTruss, int nSlot)
{
    using namespace kvselquery;
    std::vector<double> a;
    const bool bFile = pTruss->bDesignFileExists(pDoc);
    const int nFamily = pTruss->m_Type.m_nFamily;
    const int nVariant = pTruss->m_Type.m_nVariant;
    auto vAddSizes = [&](int nKind) {
        CArray<int, int> aSizes;
        pTruss->m_Dimensions.nGetIdsOfGroup(nKind, aSizes, false);
        for (INT_PTR i = 0; i < aSizes.GetSize(); ++i)
            a.push_back(aSizes[i]);
    };
    switch (nSlot)
    {
    case SLOT_TOP_CHORD:
        if (bFile)
            for (int nKind : {1, 2, 3})
                vAddSizes(nKind);
        else
            for (int nId : {0, 1})
                a.push_back(pTruss->m_Dimensions.nGetDim(nId));
        break;
    case SLOT_BOTTOM_CHORD:
        if (bFile)
            vAddSizes(4);
        else
            a.push_back(pTruss->m_Dimensions.nGetDim(2));
        break;
    case SLOT_THICKNESS:
        if (bFile)
        {
            // The members the design brought, each with its own thickness.
            CArray<double, double> aThick;
            pTruss->vGetMemberThicknesses(aThick, true, pDoc);
            for (INT_PTR i = 0; i < aThick.GetSize(); ++i)
                a.push_back(aThick[i]);
        }
        else
            a.push_back(pTruss->dGetTimberThickness());
        break;
    case SLOT_PLY: a.push_back(pTruss->m_nPlies); break;
    case SLOT_GIRDER: a.push_back(pTruss->bHasReturn() ? 1.0 : 0.0); break;
    case SLOT_SUPPORTS:
        if (bFile)
        {
            const CString strValue = strDesignValue(pTruss->GetDesignFileName(pDoc), "Load_Trans", strLoad(IDS_SUPPORT_COUNT_KEY));
            if (!strValue.IsEmpty())
                a.push_back(atof(strValue));
        }
        else
        {
            CGPointArray aSupports;
            pTruss->vGetSupportPnts(pDoc, nullptr, aSupports);
            a.push_back(double(aSupports.GetSize() / 2));
        }
        break;
    case SLOT_SPAN:
        if (bFile)
            a.push_back(std::floor(atof(strDesignValue(pTruss->GetDesignFileName(pDoc), strLoad(IDS_GEOMETRY_SECTION), "Span")) + 0.5));
        break;
    case SLOT_PITCH:
        if (bFile)
        {
            const CString strPitch = strDesignValue(pTruss->GetDesignFileName(pDoc), strLoad(IDS_GEOMETRY_SECTION), "Pitch");
            int nStart = 0;
            while (nStart <= strPitch.GetLength() && !strPitch.IsEmpty())
            {
                int nSlash = strPitch.Find('/', nStart);
                if (nSlash < 0)
                    nSlash = strPitch.GetLength();
                a.push_back(atof(strPitch.Mid(nStart, nSlash - nStart)));
                nStart = nSlash + 1;
            }
        }
        break;
    case SLOT_FAILED: a.push_back(pTruss->m_nDesignState == 3 ? 1.0 : 0.0); break;
    case SLOT_UNDESIGNED: a.push_back(pTruss->m_nDesignState == 0 || pTruss->m_nDesignState == 1 ? 1.0 : 0.0); break;
    case SLOT_TRUSS:
        if (!(nFamily == 0 && nVariant == 4))
            a.push_back(nFamily == 0 ? 1.0 : 0.0);
        break;
    case SLOT_INFILL: a.push_back(nFamily == 5 ? 1.0 : 0.0); break;
    case SLOT_UNDEFINED: a.push_back(pTruss->m_nDesignState == 0 ? 1.0 : 0.0); break;
    case SLOT_VALLEY: a.push_back(nFamily == 0 && nVariant == 4 ? 1.0 : 0.0); break;
    case SLOT_SPACING: a.push_back(pTruss->dGetLoadCC()); break;
    case SLOT_PRODUCTION_SET:
        if (pDoc != nullptr && pDoc->nGetCommonInt(COMMON_PRODUCTION_SETS_ON) != 0)
        {
            if (pTruss->bIsBasicTruss())
            {
                for (int k = 1; k <= pDoc->nGetCommonInt(COMMON_PRODUCTION_SET_COUNT); ++k)
                    if (pTruss->nGetSetQuantity(k) > 0)
                        a.push_back(k);
            }
            else
                a.push_back(pTruss->m_nProductionSet);
        }
        break;
    case SLOT_PRINT_USE: a.push_back(pTruss->m_bInProductionSetIndex ? 1.0 : 0.0); break;
    default: break;
    }
    return a;
}

bool CRSelQuery::bTrussSelected(CKapDoc* pDoc, CRTruss* pTruss, const Slot aSlots[nSlots], bool bOr)
{
    bool bAnyMatch = false;
    for (int nSlot : kvselquery::aTrussSlots)
    {
        const Slot& slot = aSlots[nSlot];
        if (!slot.bEnabled)
            continue;
        const std::vector<double> aValues = aTrussValues(pDoc, pTruss, nSlot);
        bool bMatch = false;
        for (double v : aValues)
            bMatch = bMatch || bMatches(v, slot);
        if (bMatch && bOr)
            return true;
        // With And a slot that has no value for the truss says nothing.
        if (!bOr && !aValues.empty() && !bMatch)
            return false;
        bAnyMatch = bAnyMatch || bMatch;
    }
    return !bOr && bAnyMatch;
}

bool CRSelQuery::bWallSelected(CRWall* pWall, const Slot aSlots[nSlots], bool bOr)
{
    using namespace kvselquery;
    const int nKind = pWall->pGetType() != nullptr ? pWall->pGetType()->m_nKind : -1;
    Tally tally{bOr};
    const Slot& z = aSlots[SLOT_WALL_Z];
    tally.vTake(z, bMatches(pWall->dGetZ(0, CRWall::LEVEL_UPPER, true), z) ||
                       bMatches(pWall->dGetZ(1, CRWall::LEVEL_UPPER, true), z));
    tally.vTake(aSlots[SLOT_INNER], nKind == CRWallType::KIND_INNER);
    tally.vTake(aSlots[SLOT_OUTER], nKind == CRWallType::KIND_OUTER);
    if (tally.bRejected)
        return false;
    if (aSlots[SLOT_FIREWALL].bEnabled)
        return nKind == CRWallType::KIND_FIREWALL || (bOr && tally.bMatched);
    return tally.bMatched;
}

bool CRSelQuery::bSurfaceSelected(CRRoofSurface* pSurface, const Slot aSlots[nSlots], bool bOr)
{
    using namespace kvselquery;
    Tally tally{bOr};
    double dH1 = 0.0, dH2 = 0.0;
    pSurface->vGetBaseHeights(dH1, dH2);
    const Slot& z = aSlots[SLOT_SURFACE_Z];
    tally.vTake(z, bMatches(dH1, z) || bMatches(dH2, z));
    tally.vTake(aSlots[SLOT_SURFACE_PITCH], bMatches(pSurface->m_dPlaneAngle, aSlots[SLOT_SURFACE_PITCH]));
    const short nKind = pSurface->nGetSurfaceKind();
    tally.vTake(aSlots[SLOT_ROOF], nKind == CRRoofSurface::KIND_ROOF);
    tally.vTake(aSlots[SLOT_CEILING], nKind == CRRoofSurface::KIND_CEILING || nKind == CRRoofSurface::KIND_AUTO_CEILING);
    if (tally.bRejected)
        return false;
    if (aSlots[SLOT_VIRTUAL].bEnabled)
        return pSurface->bIsVirtual() || (bOr && tally.bMatched);
    return tally.bMatched;
}

void CRSelQuery::vQuery(CKapDoc* pDoc, const Slot aSlots[nSlots], bool bOr, CObArray& aFound)
{
    using namespace kvselquery;
    CRTrussAr* pAll = pDoc->pGetAllTrussAr();
    for (INT_PTR i = 0; pAll != nullptr && i < pAll->GetSize(); ++i)
    {
        auto* pTruss = dynamic_cast<CRTruss*>(pAll->GetAt(i));
        if (pTruss != nullptr && bConsidered(pDoc, pTruss) && bTrussSelected(pDoc, pTruss, aSlots, bOr))
            vAddUnique(aFound, pTruss);
    }
    // Joists, cassettes, rim joists and rim boards whatever the layer and method.
    if (pAll != nullptr)
    {
        CObArray aOfType;
        if (aSlots[SLOT_JOISTS].bEnabled)
            vGetTrussesByType(*pAll, 8, -1, aOfType);
        if (aSlots[SLOT_RIM_JOISTS].bEnabled)
            vGetTrussesByType(*pAll, 11, -1, aOfType);
        if (aSlots[SLOT_RIM_BOARDS].bEnabled)
            vGetTrussesByType(*pAll, 5, 18, aOfType);
        for (INT_PTR i = 0; i < aOfType.GetSize(); ++i)
            vAddUnique(aFound, aOfType[i]);
    }
    if (aSlots[SLOT_CASSETTES].bEnabled)
        for (INT_PTR i = 0; i < pDoc->pGetCassetteAr()->GetSize(); ++i)
            vAddUnique(aFound, pDoc->pGetCassetteAr()->GetAt(i));
    CRWallAr* pWalls = pDoc->pGetWallAr();
    for (INT_PTR i = 0; i < pWalls->GetSize(); ++i)
    {
        auto* pWall = dynamic_cast<CRWall*>(pWalls->GetAt(i));
        if (pWall != nullptr && bConsidered(pDoc, pWall) && bWallSelected(pWall, aSlots, bOr))
            vAddUnique(aFound, pWall);
    }
    CObArray aSurfaces;
    vCollectSurfaces(pDoc, true, aSurfaces);
    for (INT_PTR i = 0; i < aSurfaces.GetSize(); ++i)
    {
        auto* pSurface = dynamic_cast<CRRoofSurface*>(aSurfaces[i]);
        if (pSurface != nullptr && bConsidered(pDoc, pSurface) && bSurfaceSelected(pSurface, aSlots, bOr))
            vAddUnique(aFound, pSurface);
    }
}
