// The application utilities that look into the project's model.
#include "runtime/AppUtils.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "core/RObAr.h"
#include "drawing/RMLine.h"
#include "dialogs/DontShowAgainMsg.h"
#include "drawing/RMPoint.h"
#include "platform/afx/AfxColl.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RBracing.h"
#include "trussdata/RDeadLoad.h"

int nCollectDimLinesOf(const CObArray& arObjects, CObArray& arLines)
{
    CKapDoc* pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return 0;
    CRObAr* pDimLines = pDoc->pGetMLineAr();
    int nAppended = 0;
    for (int i = 0; i < pDimLines->GetSize(); ++i) {
        auto* pLine = dynamic_cast<CRMLine*>(pDimLines->GetAt(i));
        if (pLine == nullptr || iFindInArray(arLines, pLine) >= 0)
            continue;
        CObArray aPoints;
        pLine->vGetPoints(aPoints);
        bool bAllReferToSet = true;
        for (int k = 0; k < aPoints.GetSize() && bAllReferToSet; ++k)
            bAllReferToSet = static_cast<CRMPoint*>(aPoints.GetAt(k))->bRefersToAny(arObjects);
        if (bAllReferToSet) {
            arLines.Add(pLine);
            ++nAppended;
        }
    }
    return nAppended;
}

namespace kvrafterloads
{
constexpr UINT nRafterMessage = 33377;
constexpr int nDontShowKind = 0;

bool bListed(const CStringArray& arNames, const CString& strName)
{
    for (int i = 0; i < arNames.GetSize(); ++i)
        if (arNames[i] == strName)
            return true;
    return false;
}

// Whether the truss's rafter entries (the last bracing entries of member
// kinds 1 and 4) agree in load and bracing code.
bool bRafterLoadsAgree(CRTruss& truss)
{
    const CRBracing& bracing = truss.m_Bracing;
    int nLastKind1 = -1;
    int nLastKind4 = -1;
    for (int i = 0; i < bracing.nGetCount(); ++i) {
        const int nKind = bracing.nGetKindOf(bracing.nGetIdAt(i));
        if (nKind == 1)
            nLastKind1 = i;
        else if (nKind == 4)
            nLastKind4 = i;
    }
    if (nLastKind1 < 0 || nLastKind4 < 0)
        return false;
    if (truss.m_DeadLoad.dGetLoadOfKind(1) != truss.m_DeadLoad.dGetLoadOfKind(4))
        return false;
    return bracing.nGetItemValue(bracing.nGetIdAt(nLastKind1)) == bracing.nGetItemValue(bracing.nGetIdAt(nLastKind4));
}
} // namespace kvrafterloads

void vCheckRafterLoads(CKapDoc* pDoc)
{
    if (pDoc == nullptr)
        return;
    if (iGetProfileInt("Settings", "CheckRafterLoads", 1, CKapApp::strGetIniPath(TRUE)) != 1)
        return;
    int* pnSilenced = pDoc->pGetDontShowFlag(kvrafterloads::nDontShowKind);
    if (*pnSilenced)
        return;
    const CRDeadLoad* pDefaults = pDoc->pGetDeadLoad();
    if (pDefaults == nullptr || pDefaults->dGetLoad(0) == pDefaults->dGetLoad(1))
        return;
    CString strFormat;
    strFormat.LoadString(kvrafterloads::nRafterMessage);
    CStringArray arReported;
    // A tick in one message silences the check from the next run on; the
    // rest of this run's messages still show.
    int bSilencedNow = 0;
    CRObAr* pTrusses = pDoc->pGetTrussAr();
    for (int i = 0; i < pTrusses->GetSize(); ++i) {
        auto* pTruss = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
        if (pTruss == nullptr || kvrafterloads::bListed(arReported, pTruss->m_strDesignName)
            || pTruss->m_Bracing.nGetCount() == 0 || !kvrafterloads::bRafterLoadsAgree(*pTruss))
            continue;
        CString strText;
        strText.Format(strFormat, (LPCTSTR)pTruss->m_strDesignName);
        *pnSilenced = 0;
        CDontShowAgainMsg message(pDoc, kvrafterloads::nDontShowKind, strText);
        message.nDoModal();
        bSilencedNow |= *pnSilenced;
        arReported.Add(pTruss->m_strDesignName);
    }
    *pnSilenced = bSilencedNow;
}
