// Wall panels made from the selected walls: one along each side that has a
// layer, as high as the wall, in one undo step.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RUndoManager.h"
#include "core/RSelAr.h"
#include "mainframe/MainFrame.h"
#include "runtime/tests/DriverTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

namespace kv_framewallpanelstest {

// The menu command under test takes no arguments, so the tests hand it their input through m_doc:
// walls in its selection, trusses already in its list. They read the result from the same document
// afterwards.
class FrameWallPanels : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        // The document gets a path before it is registered, so the command runs on a project that
        // has a name and a folder.
        m_doc.SetPathName("D:\\jobs\\panels\\panels.kqp", FALSE);
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        m_doc.pGetSelection()->RemoveAll();
        // m_doc is a member and dies with the fixture after this method, so the registered pointer
        // must be cleared first or it would dangle into the next test.
        vSetForcedDoc(nullptr);
        RuntimeDriverTest::TearDown();
    }
    // Two numbers make one layer, four make two: {20.0, 100.0} gives a layer count of 1, and
    // {20.0, 100.0, 50.0, 90.0} has layers 0 and 1. Each call adds a further type to the document,
    // even for equal numbers.
    CRWallType* pType(std::initializer_list<double> layers)
    {
        auto* p = new CRWallType;
        p->m_strName = "W";
        CArray<double, double> a;
        for (double d : layers)
            a.Add(d);
        p->vSetGeometry(300.0, a, CRWallType::KIND_OUTER);
        m_doc.pGetWallTypeAr()->Add(p);
        return p;
    }
    // Walls run parallel to the x axis, 4000 long, at the given y. The type must exist first,
    // since the wall keeps a plain pointer to it.
    CRWall* pWall(CRWallType* pWallType, double y)
    {
        auto* p = new CRWall;
        p->vSetDefaults();
        p->pWallType = pWallType;
        p->nRef = 1;
        p->nDir = 2;
        p->PntStart = CGPoint(0, y);
        p->PntEnd = CGPoint(4000, y);
        // Both ends get the same levels, so the top is horizontal and the expected panel height is
        // 2600 - 200 = 2400 at either end.
        for (short n = 0; n < 2; ++n)
        {
            p->vSetZ(n, CRWall::LEVEL_LOWER, 200.0);
            p->vSetZ(n, CRWall::LEVEL_UPPER, 2600.0);
        }
        p->vAdd(&m_doc);
        return p;
    }
    CKapDoc m_doc;
    CMainFrame m_frame;
};

TEST_F(FrameWallPanels, EachSideWithALayerGetsAPanelStandingOnTheWallAfterTheLastPanel)
{
    CRWall* pCavity = pWall(pType({20.0, 100.0, 50.0, 90.0}), 0.0);
    CRWall* pSingle = pWall(pType({20.0, 100.0}), 3000.0);
    auto* pOldPanel = new CRTruss;
    pOldPanel->m_strMark = "W1";
    // Family 9 is also what the new panels are checked for below, so this entry counts as a wall
    // panel while pOther, left with its default type, does not.
    pOldPanel->m_Type = CRTrussType(9, 0);
    auto* pOther = new CRTruss;
    pOther->m_strMark = "T1";
    m_doc.pGetTrussAr()->Add(pOldPanel);
    // The other truss stands behind the old panel on purpose: inserting after the last panel then
    // differs from appending. The new ones take indexes 1 to 3 and pOther moves from 1 to 4.
    m_doc.pGetTrussAr()->Add(pOther);
    // The order of selection matters to the checks: the cavity wall's panels are expected before
    // the single wall's.
    m_doc.pGetSelection()->Add(pCavity);
    m_doc.pGetSelection()->Add(pSingle);
    const int nStepsBefore = m_doc.pGetUndoManager()->nGetStepCount();

    m_frame.OnCreateWallPanels();

    CRTrussAr* pTrusses = m_doc.pGetTrussAr();
    // This has to stop the test on failure, because the checks below index the list up to 4.
    ASSERT_EQ(pTrusses->GetSize(), 5) << "two sides of the cavity wall, one of the single wall";
    EXPECT_EQ(m_doc.pGetSelection()->GetSize(), 0) << "the walls are let go";
    EXPECT_EQ(m_doc.pGetUndoManager()->nGetStepCount(), nStepsBefore + 1);
    const struct
    {
        const char* pszName;
        CRWall* pWall;
        int nLayer;
    } aPanels[] = {{"cavity, first layer", pCavity, 0}, {"cavity, second layer", pCavity, 1}, {"single", pSingle, 0}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(aPanels[i].pszName);
        // Index 0 is still the old panel, so the new ones start at 1.
        CRTruss* pPanel = pTrusses->pGetTruss(i + 1);
        CGPoint ptStart, ptEnd;
        int nRef = -1;
        // The expected line comes from the wall itself instead of fixed coordinates, so the test
        // checks that panel and wall agree, not where the line lies.
        ASSERT_TRUE(aPanels[i].pWall->bGetPanelLine(aPanels[i].nLayer, ptStart, ptEnd, nRef));
        EXPECT_EQ(pPanel->m_Type.m_nFamily, 9);
        EXPECT_FALSE(pPanel->m_strMark.IsEmpty());
        EXPECT_TRUE(pPanel->m_Pnt[0].bNear2D(ptStart));
        EXPECT_TRUE(pPanel->m_Pnt[1].bNear2D(ptEnd));
        EXPECT_EQ(pPanel->m_nRefLine, nRef);
        EXPECT_DOUBLE_EQ(pPanel->m_dPanelHeight, 2400.0) << "upper minus lower height";
        // The end heights are the wall's upper level, 2600, not its height of 2400.
        EXPECT_DOUBLE_EQ(pPanel->m_dEndHeight[0], 2600.0);
        EXPECT_DOUBLE_EQ(pPanel->m_dEndHeight[1], 2600.0);
        EXPECT_DOUBLE_EQ(pPanel->m_dWidth, aPanels[i].pWall->pGetType()->dGetLayerThickness(aPanels[i].nLayer));
    }
    EXPECT_EQ(pTrusses->pGetTruss(0), pOldPanel) << "the new panels follow the last panel";
    EXPECT_EQ(pTrusses->pGetTruss(4), pOther);
    // All three panels share level and height, so these values show that the command stores them,
    // not which panel they came from.
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(90), 2600.0) << "the last panel's level";
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(88), 2400.0) << "the last panel's height";
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(FrameWallPanels, WithoutSelectedWallsNothingIsMade)
{
    m_frame.OnCreateWallPanels();
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
}

} // namespace kv_framewallpanelstest

namespace kv_framewallpanelstest {
// One wall of one layer shows its panel's sheet before the panel stays;
// Cancel takes the panel and its undo step away again.
TEST_F(FrameWallPanels, TheOnePanelOfAOneLayerWallStaysOnlyWhenItsSheetIsConfirmed)
{
    constexpr UINT nTrussSheetFirstPage = 256;
    const struct
    {
        const char* pszName;
        bool bOk;
        INT_PTR nPanels;
    } aCases[] = {{"OK keeps the panel", true, 1}, {"Cancel makes nothing", false, 0}};
    // Both cases run in one document and the first case's wall and panel stay in it, so the counts
    // are compared with values read at the start of each pass. In the Cancel pass the list starts
    // with one truss and must end with one.
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // These markers differ from 2600 and 2400, so Cancel can be seen to leave the stored
        // values alone, and the OK pass cannot leak its results into the next one.
        m_doc.vSetCommonReal(90, 1.0);
        m_doc.vSetCommonReal(88, 2.0);
        CRWall* pSingle = pWall(pType({20.0, 100.0}), 3000.0);
        ASSERT_EQ(pSingle->pGetType()->nGetLayerCount(), 1);
        m_doc.pGetSelection()->Add(pSingle);
        const int nStepsBefore = m_doc.pGetUndoManager()->nGetStepCount();
        const INT_PTR nTrussesBefore = m_doc.pGetTrussAr()->GetSize();
        // The answer must be queued before the command runs, because the sheet opens and closes
        // inside that call.
        CKvTestDriver::AnswerDialog(nTrussSheetFirstPage, [&c](CKvDialogScript& s) {
            if (c.bOk)
                s.Ok();
            else
                s.Cancel();
        });

        m_frame.OnCreateWallPanels();

        EXPECT_EQ(CKvTestDriver::DialogsShown().back(), nTrussSheetFirstPage);
        EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), nTrussesBefore + c.nPanels);
        EXPECT_EQ(m_doc.pGetUndoManager()->nGetStepCount(), nStepsBefore + (c.bOk ? 1 : 0));
        EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(90), c.bOk ? 2600.0 : 1.0) << "the last panel's level";
        EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(88), c.bOk ? 2400.0 : 2.0) << "the last panel's height";
        // A wall left selected would give the next pass two walls, and the sheet is expected for a
        // single one.
        m_doc.pGetSelection()->RemoveAll();
    }
}
} // namespace kv_framewallpanelstest
