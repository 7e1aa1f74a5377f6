// Trusses that lie on each other after an automatic design run: the model
// update warns of them mark by mark and hands the pairs to a walk in which
// the user moves or deletes one truss of each; and the top hats of truss
// pairs that follow their first trusses.
#include "app/KapDoc.h"

#include "commands/RCmdResolveOverlap.h"
#include "core/RObAr.h"
#include "mainframe/MainFrame.h"
#include "platform/afx/AfxString.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RCommon.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "truss/TrussPair.h"

#include <map>
#include <vector>

namespace kvdocoverlaps
{
// A truss covering this share of the other's plan and side area lies on it.
constexpr double dOverlapFactor = 0.8;
constexpr UINT IDS_SAME_MARK_OVERLAP = 65198;
constexpr UINT IDS_TWO_MARKS_OVERLAP = 65199;

bool bOverlapEitherWay(CRTruss* a, CRTruss* b)
{
    return a->bOverlapsByArea(b, dOverlapFactor) || b->bOverlapsByArea(a, dOverlapFactor);
}

CGPoint ptBetween(CRTruss* a, CRTruss* b)
{
    CGLine la, lb;
    a->GetLine(la);
    b->GetLine(lb);
    return la.GetMidPnt().GetMid(lb.GetMidPnt());
}
} // namespace kvdocoverlaps

void CKapDoc::vFindOverlappingTrusses()
{
    using namespace kvdocoverlaps;
    CRTrussAr aMain;
    aMain.Append(*pGetTrussAr());
    CRCmdResolveOverlap::CRTrussPairs aPairs;
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < aMain.GetSize(); ++j)
        {
            CRTruss* a = aMain.pGetTruss(i);
            CRTruss* b = aMain.pGetTruss(j);
            if (a == nullptr || b == nullptr)
                continue;
            if (a->bOverlapsByArea(b, dOverlapFactor))
                aPairs.emplace_back(a, b);
            else if (b->bOverlapsByArea(a, dOverlapFactor))
                aPairs.emplace_back(b, a);
        }
    if (aPairs.empty())
        return;
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        pFrame->vQueueCommand(new CRCmdResolveOverlap(aPairs, TRUE, CRCmdResolveOverlap::ANSWER_ASK));
}

void CKapDoc::vWarnOverlappingTrusses()
{
    using namespace kvdocoverlaps;
    // The commands that build many trusses at once hold the warning back.
    if (!bIsCommonFlag188Off())
        return;
    // After a truss macro every main truss is a candidate, in one group;
    // otherwise the trusses of one mark are tested against each other.
    std::vector<CRTrussAr> aGroups;
    const CRTrussAr& aMain = *pGetTrussAr();
    if (m_bTrussMacroPlaced != 0)
    {
        aGroups.emplace_back();
        aGroups.back().Append(aMain);
    }
    else
    {
        std::map<CString, size_t> mapGroupOfMark;
        for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
            if (CRTruss* pTruss = aMain.pGetTruss(i))
            {
                const auto it = mapGroupOfMark.try_emplace(pTruss->m_strMark, aGroups.size()).first;
                if (it->second == aGroups.size())
                    aGroups.emplace_back();
                aGroups[it->second].Add(pTruss);
            }
    }
    CString strSameMark, strTwoMarks;
    strSameMark.LoadString(IDS_SAME_MARK_OVERLAP);
    strTwoMarks.LoadString(IDS_TWO_MARKS_OVERLAP);
    for (const CRTrussAr& aGroup : aGroups)
        for (INT_PTR i = 0; i < aGroup.GetSize(); ++i)
            for (INT_PTR j = i + 1; j < aGroup.GetSize(); ++j)
            {
                CRTruss* a = aGroup.pGetTruss(i);
                CRTruss* b = aGroup.pGetTruss(j);
                if (a == nullptr || b == nullptr || !bOverlapEitherWay(a, b))
                    continue;
                const CGPoint pt = ptBetween(a, b);
                CString strMessage;
                if (a->m_strMark == b->m_strMark)
                    strMessage.Format(strSameMark, (LPCTSTR)a->m_strMark, int(pt.x), int(pt.y));
                else
                    strMessage.Format(strTwoMarks, (LPCTSTR)a->m_strMark, (LPCTSTR)b->m_strMark, int(pt.x), int(pt.y));
                AfxMessageBox(strMessage, MB_ICONWARNING | MB_OK);
            }
}

void CKapDoc::vUpdateTrussPairs()
{
    CRTrussAr aMain;
    aMain.Append(*pGetTrussAr());
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        if (CRTruss* pTruss = aMain.pGetTruss(i);
            pTruss != nullptr && pTruss->pGetPair() != nullptr && pTruss->pGetPair()->bIsSecond(pTruss))
            pTruss->pGetPair()->vPlaceSecond();
}
