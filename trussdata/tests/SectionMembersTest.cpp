// The members a section line takes into a design file's side lists: those
// whose extent it crosses, those the member is linked to, and bracing
// members along it, in the document's order. Compared on random houses with
// the plain reading of that rule, member by member.
#include "DesignFileTestSupport.h"

#include "app/KapDoc.h"
#include "core/GeomFunc.h"
#include "designlink/TrussMarks.h"
#include "designlink/tests/DesignLinkTrusses.h"
#include "runtime/AppUtils.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
// The rule read as it is said: every other member in order, each asked on
// its own.
std::vector<const CObject*> aTakenByTheRule(CRTruss& truss, CKapDoc& doc, const CGLine& line, int nFlag)
{
    std::vector<const CObject*> aTaken;
    if (truss.m_Type.m_nFamily == 4)
        return aTaken;
    const CGPoint ptMid = line.m_ptStart.GetMid(line.m_ptEnd);
    CRTrussAr& aAll = *doc.pGetTrussAr();
    for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
    {
        CRTruss* pOther = aAll.pGetTruss(i);
        if (pOther == nullptr || pOther == &truss)
            continue;
        CGLine extent;
        pOther->GetExtentLine(extent);
        CGPoint ptCross;
        bool bTake = extent.bIntersect(line, ptCross);
        if (!bTake && pOther->m_Type.m_nFamily != 4)
        {
            bool bListed = false;
            for (INT_PTR k = 0; nFlag == 0 && k < truss.m_aLinkedTrusses.GetSize(); ++k)
                bListed = bListed || truss.m_aLinkedTrusses.pGetTruss(k) == pOther;
            bTake = bListed || truss.bIsLinkedTo(pOther);
        }
        else if (!bTake)
        {
            const double d = std::fabs(pOther->dGetAngle() - line.dGetAngle());
            const bool bParallel = d < 0.005 || std::fabs(d - 180.0) < 0.005 || std::fabs(d - 360.0) < 0.005;
            bTake = bParallel &&
                    dDistPntLine(pOther->m_Pnt[0], pOther->m_Pnt[1], ptMid) <= pOther->dGetMemberDepth() + 1.0;
        }
        if (bTake)
            aTaken.push_back(pOther);
    }
    return aTaken;
}
} // namespace

class SectionMembersTest : public DesignFileTest
{
};

TEST_F(SectionMembersTest, TheLineTakesTheMembersTheRuleNamesInTheirOrder)
{
    std::mt19937 random(62);
    auto dRandom = [&](double dMax) { return std::uniform_real_distribution<double>(0.0, dMax)(random); };
    for (int nHouse = 0; nHouse < 12; ++nHouse)
    {
        SCOPED_TRACE(nHouse);
        m_doc.pGetTrussAr()->RemoveAll();
        std::vector<std::unique_ptr<CRTruss>> aOwned;
        // Rafters, planks and bracing members every way across a plan of
        // 20 m, some of the braces exactly along others.
        for (int i = 0; i < 60; ++i)
        {
            const short nFamily = i % 5 == 0 ? 4 : i % 7 == 0 ? 3 : 0;
            CGPoint a(dRandom(20000), dRandom(20000)), b(dRandom(20000), dRandom(20000));
            if (nFamily == 4 && i >= 10 && i % 2 == 0)
            {
                const CRTruss* pAlong = m_doc.pGetTrussAr()->pGetTruss(i - 3);
                const CGPoint d = pAlong->m_Pnt[1] - pAlong->m_Pnt[0];
                a = pAlong->m_Pnt[0] + CGPoint(-d.y, d.x) * (dRandom(1.0) < 0.5 ? 0.0 : 0.01);
                b = a + d;
            }
            aOwned.emplace_back(pAddTestTruss(&m_doc, "M", nFamily, 0, a, b));
        }
        CRTrussAr& aAll = *m_doc.pGetTrussAr();
        // Ends linked to members, some to none; linked-truss lists.
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            for (short e = 0; e < 2; ++e)
                if (dRandom(1.0) < 0.3)
                {
                    p->m_nEndState[e] = dRandom(1.0) < 0.8 ? 1 : 2;
                    p->m_pEndObject[e] = aAll.pGetTruss(INT_PTR(dRandom(double(aAll.GetSize()))));
                }
            for (int k = int(dRandom(4.0)); k > 0; --k)
                p->m_aLinkedTrusses.Add(aAll.pGetTruss(INT_PTR(dRandom(double(aAll.GetSize())))));
        }
        // Inside a burst of design-file writes the extents are measured
        // once, and the lines asked about over and over visit only the
        // members near them: the same members in the same order.
        CRDesignWriteBurst burst;
        const CGLine* pKept = CRTruss::pGetExtentLines(&m_doc);
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            for (int nLine = 0; nLine < 6; ++nLine)
            {
                // Across the plan, along the member itself, or along a brace.
                CGLine line(CGPoint(dRandom(20000), dRandom(20000)), CGPoint(dRandom(20000), dRandom(20000)));
                if (nLine == 1)
                    line = CGLine(p->m_Pnt[0], p->m_Pnt[1]);
                if (nLine == 2)
                {
                    const CRTruss* pBrace = aAll.pGetTruss(INT_PTR(5 * int(dRandom(12.0))));
                    line = CGLine(pBrace->m_Pnt[0] + CGPoint(0, 20), pBrace->m_Pnt[1] + CGPoint(0, 20));
                }
                for (const int nFlag : {0, 1})
                    for (const CGLine* pExtents : {static_cast<const CGLine*>(nullptr), pKept})
                    {
                        CObArray aMembers;
                        p->vGetSectionMembers(&m_doc, line, nFlag, pExtents, aMembers);
                        std::vector<const CObject*> aGot;
                        for (INT_PTR k = 0; k < aMembers.GetSize(); ++k)
                            aGot.push_back(aMembers[k]);
                        EXPECT_EQ(aGot, aTakenByTheRule(*p, m_doc, line, nFlag))
                            << "member " << i << ", line " << nLine << (pExtents != nullptr ? ", kept" : "");
                    }
            }
        }
        // Nothing left linked for the members to tell as they go.
        for (INT_PTR i = 0; i < aAll.GetSize(); ++i)
        {
            CRTruss* p = aAll.pGetTruss(i);
            p->m_aLinkedTrusses.RemoveAll();
            for (short e = 0; e < 2; ++e)
            {
                p->m_nEndState[e] = 0;
                p->m_pEndObject[e] = nullptr;
            }
        }
        aAll.RemoveAll();
    }
}
