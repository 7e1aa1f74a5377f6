// Whether the members of one mark are chamfered alike: the ply total of
// the equal ones with its warnings, the counts of equal, mirrored and
// differing members, and whether a member type gets chamfers at all.
#include "truss/Truss.h"

#include "app/KapApp.h"
#include "app/KapDoc.h"
#include "designlink/TrussPredicates.h"
#include "designlink/TrussDesignQueries.h"
#include "designlink/TrussMarks.h"
#include "designlink/TrussSelection.h"
#include "mainframe/MainFrame.h"
#include "project/RCommon.h"
#include "truss/EdgeAngles.h"

namespace kvchamfercheck
{
enum { MATCH_EQUAL, MATCH_MIRRORED, MATCH_DIFFERING };

// How the other member's end chamfers match the own ones, by the one
// comparison of chamfer sets: alike, alike only when turned round, or not.
int nMatchChamfers(CKapDoc* pDoc, CRTruss& own, CRTruss& other)
{
    // Both sets are computed afresh on each call because bCompareChamferSets may swap the entries
    // of the second one in place.
    BYTE abOwn[4], abOther[4];
    CREdgeAngles aOwn[4], aOther[4];
    own.vComputeChamfers(pDoc, abOwn, aOwn);
    other.vComputeChamfers(pDoc, abOther, aOther);
    // Must start at 0, since the comparison only raises it and the result below is read from it.
    int nState = 0;
    if (!bCompareChamferSets(abOwn, abOther, aOwn, aOther, nState))
        return MATCH_EQUAL;
    // A true result with state 0 means that turning the whole set made it agree. State 1, some
    // ends agreeing turned and others as drawn, counts as differing just like state 2.
    return nState == 0 ? MATCH_MIRRORED : MATCH_DIFFERING;
}

// Asked while a run over many members prints or writes: "No" stops the run
// after the member at hand.
void vAskToContinue(CMainFrame* pFrame, UINT nStringId, const CString& strMark)
{
    // A quiet run goes on without a question.
    CKapApp* pApp = pGetKapApp();
    if (pApp != nullptr && pApp->m_bQuiet)
        return;
    pFrame->BringWindowToTop();
    CString strText;
    strText.Format(nStringId, (LPCTSTR)strMark);
    if (AfxMessageBox(strText, MB_YESNO | MB_ICONWARNING) == IDNO)
        pFrame->vCancelPrintout();
}

void vWarnOnce(CKapDoc* pDoc, UINT nStringId, const CString& strMark)
{
    // A nonzero common value 123 suppresses the warning; the same number is handed on to
    // vShowWarningOnce.
    if (pDoc->nGetCommonInt(123) != 0)
        return;
    CString strFormat;
    strFormat.LoadString(nStringId);
    vShowWarningOnce(pDoc, 123, strFormat, strMark, 48);
}
}

// Returns this member's plies plus those of the members of equal type and mark whose chamfers
// agree as drawn. With 2 plies here, an equal member of 1 and a mirrored one of 2, the total is 3.
int CRTruss::nCheckEqualChamfers(CKapDoc* pDoc, CRTrussAr* pTrusses)
{
    BYTE abOwn[4];
    CREdgeAngles aOwn[4];
    vComputeChamfers(pDoc, abOwn, aOwn);
    int nTotal = m_nPlies;
    int nState = 0;
    for (INT_PTR i = 0; pTrusses != nullptr && i < pTrusses->GetSize(); ++i)
    {
        CRTruss* p = pTrusses->pGetTruss(i);
        // This member is skipped because its plies already started the total.
        if (p == nullptr || p == this || p->m_Type != m_Type || p->m_strMark.Compare(m_strMark) != 0)
            continue;
        BYTE abOther[4];
        CREdgeAngles aOther[4];
        p->vComputeChamfers(pDoc, abOther, aOther);
        // nState is carried through the whole loop, so the worst finding decides the message. aOwn
        // is not altered and can serve each comparison.
        if (!bCompareChamferSets(abOwn, abOther, aOwn, aOther, nState))
            nTotal += p->m_nPlies;
    }
    // Members that are purely mirrored leave the state at 0: they are missing from the total but
    // raise no warning.
    if (nState == 0 || !m_bTransferChamfer)
        return nTotal;
    CMainFrame* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // During printing the user is asked and can stop the run; otherwise the warning goes through
    // the document. State 2 and state 1 have their own texts in both cases.
    if (pFrame != nullptr && pFrame->bAskChamferOnPrint())
        kvchamfercheck::vAskToContinue(pFrame, nState == 2 ? 64932 : 64934, m_strMark);
    else if (pDoc != nullptr)
        kvchamfercheck::vWarnOnce(pDoc, nState == 2 ? 64445 : 64935, m_strMark);
    return nTotal;
}

bool CRTruss::bHasChamferRule(CKapDoc* pDoc, int nFamily, int nVariant)
{
    if (pDoc == nullptr)
        pDoc = pGetActiveDoc();
    if (pDoc == nullptr)
        return false;
    const CRCommon& common = *pDoc->pGetCommon();
    switch (nFamily)
    {
    case 0:
        switch (nVariant)
        {
        case 0: case 6: case 7:
            // Besides the mode, these variants need at least one end with an object attached and
            // end code 2 or 3.
            if (!bIsChamferMode(common, 97))
                return false;
            for (short e = 0; e < 2; ++e)
                if (pGetEndObject(e) != nullptr && (nGetEndCode(e) == 2 || nGetEndCode(e) == 3))
                    return true;
            return false;
        case 1: case 5: return bIsChamferMode(common, 36);
        case 2: case 3: case 8: return bEdgeChamfersOn(common, *this);
        case 4: return bChamferRuleAny(common);
        default: return false;
        }
    case 3: case 9: return true;
    case 4: return nVariant == 2;
    case 5: return m_Type.m_nVariant == 2 ? bEdgeChamfersOn(common, *this) : bIsChamferMode(common, 145);
    default: return false;
    }
}

bool CRTruss::bChamfersMirrored(CKapDoc* pDoc, CRTruss* pOther)
{
    return pOther != nullptr && kvchamfercheck::nMatchChamfers(pDoc, *this, *pOther) == kvchamfercheck::MATCH_MIRRORED;
}

// Mirrored counts as differing here. pOther must not be null, whereas bChamfersMirrored accepts
// null and returns false.
bool CRTruss::bChamfersDifferFrom(CKapDoc* pDoc, CRTruss* pOther)
{
    return kvchamfercheck::nMatchChamfers(pDoc, *this, *pOther) != kvchamfercheck::MATCH_EQUAL;
}

// Counts from computed chamfers when this member transfers them and has a rule, otherwise from the
// stored states. All three counts stay 0 without a document.
void CRTruss::vCountChamferMatches(CKapDoc* pDoc, int& nEqual, int& nMirrored, int& nDiffering)
{
    nEqual = nMirrored = nDiffering = 0;
    if (pDoc == nullptr)
        return;
    CObArray aMark;
    vGetTrussesByMark(*pDoc->pGetAllTrussAr(), m_strMark, aMark);
    if (m_bTransferChamfer && bHasChamferRule(pDoc, m_Type.m_nFamily, m_Type.m_nVariant))
    {
        for (INT_PTR i = 0; i < aMark.GetSize(); ++i)
        {
            switch (kvchamfercheck::nMatchChamfers(pDoc, *this, *static_cast<CRTruss*>(aMark[i])))
            {
            case kvchamfercheck::MATCH_EQUAL: ++nEqual; break;
            case kvchamfercheck::MATCH_MIRRORED: ++nMirrored; break;
            default: ++nDiffering; break;
            }
        }
        return;
    }
    // With -1 stored here there is nothing to compare against, so the counts stay 0.
    if (m_nStoredChamfer == -1)
        return;
    for (INT_PTR i = 0; i < aMark.GetSize(); ++i)
    {
        const int n = static_cast<CRTruss*>(aMark[i])->m_nStoredChamfer;
        ++(n == 0 ? nEqual : n == 1 ? nMirrored : nDiffering);
    }
    // The stored states are turned to this member's view: if it is itself a 1, the other 1s equal
    // it. States 1, 1, 0 count as one equal and two mirrored, and become two equal and one
    // mirrored.
    if (m_nStoredChamfer == 1)
        std::swap(nEqual, nMirrored);
}
