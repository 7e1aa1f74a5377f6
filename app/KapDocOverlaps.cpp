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
    std::map<CString, CRTrussAr> mapByMark;
    std::vector<CString> aMarks;
    const CRTrussAr& aMain = *pGetTrussAr();
    for (INT_PTR i = 0; i < aMain.GetSize(); ++i)
        if (CRTruss* pTruss = aMain.pGetTruss(i))
        {
            if (mapByMark.find(pTruss->m_strMark) == mapByMark.end())
                aMarks.push_back(pTruss->m_strMark);
            mapByMark[pTruss->m_strMark].Add(pTruss);
        }
    CString strFormat;
    strFormat.LoadString(IDS_SAME_MARK_OVERLAP);
    for (const CString& strMark : aMarks)
    {
        const CRTrussAr& aOfMark = mapByMark[strMark];
        for (INT_PTR i = 0; i < aOfMark.GetSize(); ++i)
            for (INT_PTR j = i + 1; j < aOfMark.GetSize(); ++j)
            {
                CRTruss* a = aOfMark.pGetTruss(i);
                CRTruss* b = aOfMark.pGetTruss(j);
                if (!bOverlapEitherWay(a, b))
                    continue;
                const CGPoint pt = ptBetween(a, b);
                CString strMessage;
                strMessage.Format(strFormat, (LPCTSTR)strMark, int(pt.x), int(pt.y));
                AfxMessageBox(strMessage, MB_ICONWARNING | MB_OK);
            }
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
