// Space lines: the line ends where it first meets a roof surface, a
// vertical one starts there too, a meeting at the start is no end, and the
// command places one line after the other from typed values.
#include "commands/tests/CommandTestSupport.h"

#include "core/tests/DocArchiveSupport.h"

#include <vector>

#include "drawing/RSpaceLine.h"
#include "roof/RRoofSurface.h"
#include "roof/tests/ClosedPlane.h"

namespace spacelinecommandtest
{
// The drawing test program has no application object of its own.
struct CSpaceLineTestApp
{
    CWinApp app{"SpaceLineCommandTest"};
};

class SpaceLineCommandTest : private CSpaceLineTestApp, public CommandViewTest
{
protected:
    // A flat roof surface over 0..10000 by 0..6000 at the height.
    void vAddFlatRoof(double dHeight)
    {
        CRRoofPlane* pPlane = pAddClosedPlane(*m_pDoc, {{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 1);
        auto* p = new CRRoofSurface(pPlane, m_pDoc);
        pPlane->vTakeSurface(p);
        p->m_Base1Pnt = CGPoint(0, 0, dHeight);
        p->m_Base2Pnt = CGPoint(10000, 0, dHeight);
        p->m_dHeightBase1 = p->m_dHeightBase2 = dHeight;
        p->m_nBase1 = 0;
        p->m_nBase2 = 1;
        p->m_dPlaneAngle = 0.0;
        for (const CGPoint& pt : {CGPoint(0, 0, dHeight), CGPoint(10000, 0, dHeight), CGPoint(10000, 6000, dHeight),
                                  CGPoint(0, 6000, dHeight)})
            p->pGetPolygon().Add(pt);
        p->vSyncLinesToPolygon();
    }
    CRSpaceLine* pLine(INT_PTR i) { return dynamic_cast<CRSpaceLine*>(m_pDoc->pGetSpaceAr()->GetAt(i)); }
};
} // namespace spacelinecommandtest

using namespace spacelinecommandtest;

TEST_F(SpaceLineCommandTest, ALineEndsAtTheFirstRoofSurfaceItMeets)
{
    vAddFlatRoof(3000.0);
    struct
    {
        const char* pszName;
        CGPoint pt;
        double dAngle, dSlope;
        CGPoint ptEnd;
        double dStartZ;
    } const aCases[] = {
        {"vertical, under the roof", {1000, 1000, 0}, 0, 90, {1000, 1000, 3000}, 3000},
        {"rising at 45 degrees", {1000, 1000, 0}, 0, 45, {4000, 1000, 3000}, 0},
        {"starting on the roof", {1000, 1000, 3000.00025}, 0, -30, {}, 3000.00025},
    };
    for (const auto& c : aCases)
    {
        CRSpaceLine line(c.pt, c.dAngle, c.dSlope);
        line.vUpdate();
        if (c.ptEnd.x != 0.0)
        {
            EXPECT_NEAR(line.m_PntEnd.x, c.ptEnd.x, 1e-6) << c.pszName;
            EXPECT_NEAR(line.m_PntEnd.z, c.ptEnd.z, 1e-6) << c.pszName;
        }
        else
            EXPECT_GT(line.m_PntEnd.x, 1e9) << c.pszName << ": the meeting at its start is no end";
        EXPECT_NEAR(line.m_ptAnchor.z, c.dStartZ, 1e-6) << c.pszName;
    }
    // A vertical line beside every roof meets nothing and keeps its start.
    CRSpaceLine off(CGPoint(20000, 0, 100), 0, 90);
    off.vUpdate();
    EXPECT_EQ(off.m_ptAnchor.z, 100.0) << "a vertical line beside every roof";
    EXPECT_NEAR(off.m_PntEnd.z, 100 + 1e10, 1.0);

    CRSpaceLine turned(CGPoint(1000, 0, 50), 10, 45);
    turned.vUpdate();
    const double dEndZ = turned.m_PntEnd.z;
    turned.vRotate(CGPoint(0, 0), 90);
    EXPECT_EQ(turned.m_dAngle, 100.0);
    EXPECT_NEAR(turned.m_ptAnchor.x, 0.0, 1e-9);
    EXPECT_NEAR(turned.m_ptAnchor.y, 1000.0, 1e-9);
    EXPECT_EQ(turned.m_ptAnchor.z, 50.0);
    EXPECT_EQ(turned.m_PntEnd.z, dEndZ);
}

TEST_F(SpaceLineCommandTest, EveryModelUpdateLeavesALineWhereTheFirstPutIt)
{
    // The model update recomputes the ends again and again: a vertical line
    // that now starts on the roof stays there, one that meets no roof keeps
    // the height it was given.
    vAddFlatRoof(3000.0);
    struct
    {
        const char* pszName;
        CGPoint pt;
        double dSlope;
        double dStartZ, dEndZ;
    } const aCases[] = {
        {"vertical, under the roof", {1000, 1000, 0}, 90, 3000, 3000},
        {"vertical, beside the roof", {20000, 1000, 100}, 90, 100, 100 + 1e10},
        {"rising at 45 degrees", {1000, 1000, 0}, 45, 0, 3000},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRSpaceLine line(c.pt, 0, c.dSlope);
        for (int nUpdate = 1; nUpdate <= 3; ++nUpdate)
        {
            line.vUpdate();
            EXPECT_NEAR(line.m_ptAnchor.z, c.dStartZ, 1e-6) << "update " << nUpdate;
            EXPECT_NEAR(line.m_PntEnd.z, c.dEndZ, 1.0) << "update " << nUpdate;
        }
    }
}

TEST_F(SpaceLineCommandTest, TheStoredLineKeepsItsSlope)
{
    CRSpaceLine src(CGPoint(1, 2, 3), 30, 15), back;
    src.m_nLayer = 4;
    std::vector<BYTE> aBytes = aStoreInDoc(*m_pDoc, 468, [&](CArchive& ar) { src.Serialize(ar); });
    bLoadFromDoc(*m_pDoc, 468, aBytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.dGetSlope(), 15.0);
    EXPECT_EQ(back.m_dAngle, 30.0);
    EXPECT_EQ(back.m_ptAnchor.z, 3.0);
    EXPECT_EQ(back.nGetLayer(), 4);
}

// Mirrored about an axis both its ends go over it at their heights, and its
// direction is mirrored; its slope stays.
TEST_F(SpaceLineCommandTest, AMirroredLineKeepsItsHeightsAndSlope)
{
    CRSpaceLine line(CGPoint(1000, 500, 2400), 30, 15);
    line.m_PntEnd = CGPoint(3000, 500, 2900);
    // About the vertical line x = 0.
    line.vMirror(CGPoint(0, 0), 90.0);
    EXPECT_NEAR(line.m_ptAnchor.x, -1000.0, 1e-9);
    EXPECT_NEAR(line.m_ptAnchor.y, 500.0, 1e-9);
    EXPECT_EQ(line.m_ptAnchor.z, 2400.0);
    EXPECT_NEAR(line.m_PntEnd.x, -3000.0, 1e-9);
    EXPECT_NEAR(line.m_PntEnd.y, 500.0, 1e-9);
    EXPECT_EQ(line.m_PntEnd.z, 2900.0);
    EXPECT_NEAR(line.m_dAngle, 150.0, 1e-9);
    EXPECT_EQ(line.dGetSlope(), 15.0);
    // A point on the axis point itself stays where it is.
    CRSpaceLine onAxis(CGPoint(0, 0, 100), 0, 0);
    onAxis.m_PntEnd = CGPoint(0, 0, 100);
    onAxis.vMirror(CGPoint(0, 0), 45.0);
    EXPECT_NEAR(onAxis.m_ptAnchor.x, 0.0, 1e-9);
    EXPECT_NEAR(onAxis.m_ptAnchor.y, 0.0, 1e-9);
    EXPECT_NEAR(onAxis.m_dAngle, 90.0, 1e-9);
}

TEST_F(SpaceLineCommandTest, TheCommandPlacesLinesFromTypedValues)
{
    vAddFlatRoof(3000.0);
    m_pDoc->bViewerFile = 1;
    vSend(32882);
    auto* pCommand = dynamic_cast<CRCmdSlPnt*>(m_pMain->m_pCommand);
    ASSERT_NE(pCommand, nullptr) << "the menu command starts it";
    vEnter(1000, 1000);
    EXPECT_GE(CString(pGetToolEntry()->strGetPromptText()).Find("Specify z-level"), 0);
    vExecuteTyped("x");
    EXPECT_EQ(pCommand->nStep, 2) << "an entry that is no number keeps the step";
    vExecuteTyped("500");
    EXPECT_GE(CString(pGetToolEntry()->strGetPromptText()).Find("Specify plan angle"), 0);
    for (const auto& [nId, pszPrompt] : {std::pair<UINT, const char*>{62971, "Specify plan angle"}, {62972, "Specify z-slope"}})
    {
        CString strPrompt;
        EXPECT_TRUE(strPrompt.LoadString(nId)) << nId;
        EXPECT_EQ(strPrompt, CString(pszPrompt)) << nId;
    }
    vExecuteTyped("0");
    EXPECT_GE(CString(pGetToolEntry()->strGetPromptText()).Find("Specify z-slope"), 0);
    vExecuteTyped("45");
    ASSERT_EQ(m_pDoc->pGetSpaceAr()->GetSize(), 1);
    EXPECT_NEAR(pLine(0)->m_ptAnchor.z, 500.0, 1e-9);
    EXPECT_NEAR(pLine(0)->m_PntEnd.x, 3500.0, 1e-6);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(pCommand->nStep, 1) << "the next line's point";

    vEnter(2000, 1000);
    vExecuteTyped("");
    vExecuteTyped("");
    vExecuteTyped("");
    ASSERT_EQ(m_pDoc->pGetSpaceAr()->GetSize(), 2);
    EXPECT_EQ(pLine(1)->dGetSlope(), 45.0) << "the slope is offered again";
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(dynamic_cast<CRCmdSlPnt*>(m_pMain->m_pCommand), nullptr);
}
