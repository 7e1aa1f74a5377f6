// The wall macro command from its menu id: the dialog picks the shape, a
// point places it, a typed angle turns it, and the shape is one undo step;
// Escape steps back from the angle and ends before the point.
#include "commands/tests/CommandTestSupport.h"
#include "construction/tests/ConstructionTestSupport.h"

#include "app/KapDC.h"
#include "construction/RCmdMacro.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "project/RCommon.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "roof/RWallMacroBas.h"
#include "walls/RWall.h"
#include "walls/RWallMacroDlg.h"
#include "walls/RWallType.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wallmacrocommandtest
{
constexpr UINT nWallMacro = 32790;
constexpr UINT nUndo = 32834;
constexpr UINT nRedo = 32835;

class WallMacroCommandTest : public CommandViewTest
{
protected:
    void SetUp() override
    {
        CommandViewTest::SetUp();
        pAddCurrentWallType(m_pDoc, "Outer", CRWallType::KIND_OUTER);
        CRWallMacroDlg::vResetDefaults(m_pDoc);
    }
    void TearDown() override
    {
        CKvTestDriver::Reset();
        CommandViewTest::TearDown();
    }
    // The dialog shows the macro numbered nMacro (0 to 3) and is confirmed.
    void vChooseMacro(int nMacro)
    {
        CKvTestDriver::AnswerDialog(CRWallMacroDlg::IDD, [nMacro](CKvDialogScript& s) {
            HWND hSpin = s.GetDialog()->GetDlgItem(CRWallMacroDlg::IDC_SPIN)->m_hWnd;
            auto& dlg = *static_cast<CRWallMacroDlg*>(s.GetDialog());
            while (dlg.m_nMacroNr != nMacro)
                CKvTestDriver::ClickSpin(hSpin, true);
            s.Ok();
        });
    }
    CRCmdMacro* pRunning() { return dynamic_cast<CRCmdMacro*>(m_pMain->m_pCommand); }
    CRWall* pWall(INT_PTR i) { return static_cast<CRWall*>(m_pDoc->pGetWallAr()->GetAt(i)); }
    INT_PTR nWalls() { return m_pDoc->pGetWallAr()->GetSize(); }
};

// One row per shape: the walls each builds with its default dimensions,
// placed at (1000, 2000) and turned by 90 degrees. Each shape is placed
// far from the others, so that none starts on another's wall.
struct ShapeCase
{
    const char* pszName;
    int nMacro;
    std::vector<CGPoint> aStarts;
    bool bClosed;
};

TEST_F(WallMacroCommandTest, EachShapeIsBuiltTurnedAtTheClickedPoint)
{
    const ShapeCase aCases[] = {
        {"rectangle", 0, {{1000, 2000}, {1000, 18000}, {-7000, 18000}, {-7000, 2000}}, true},
        {"L-shaped plan", 1,
         {{1000, 2000}, {1000, 18000}, {-15000, 18000}, {-15000, 10000}, {-7000, 10000}, {-7000, 2000}},
         true},
        {"rectangle with bay", 2,
         {{1000, 2000}, {1000, 18000}, {-7000, 18000}, {-7000, 13000}, {-11000, 13000}, {-11000, 7000},
          {-7000, 7000}, {-7000, 2000}},
         true},
        {"open U", 3, {{1000, 2000}, {9000, 2000}, {9000, 10000}}, false},
    };
    double dShift = 0.0;
    for (const ShapeCase& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const INT_PTR nBefore = nWalls();
        m_pDoc->SetModifiedFlag(FALSE);
        vChooseMacro(c.nMacro);
        vSend(nWallMacro);
        ASSERT_NE(pRunning(), nullptr) << "the dialog was confirmed";
        EXPECT_EQ(pRunning()->nStep, 1);
        vEnter(1000 + dShift, 2000);
        EXPECT_EQ(pRunning()->nStep, 2);
        EXPECT_EQ(nWalls(), nBefore) << "nothing is built before the angle";
        vExecuteTyped("90");
        EXPECT_EQ(pRunning(), nullptr) << "the command ends with the walls built";
        ASSERT_EQ(nWalls(), nBefore + (INT_PTR)c.aStarts.size());
        for (size_t i = 0; i < c.aStarts.size(); ++i)
        {
            CRWall* p = pWall(nBefore + (INT_PTR)i);
            const CGPoint ptExpected(c.aStarts[i].x + dShift, c.aStarts[i].y);
            EXPECT_TRUE(p->PntStart.bNear2D(ptExpected)) << "wall " << i << " starts at " << p->PntStart.x << ","
                                                           << p->PntStart.y;
            if (i > 0)
                EXPECT_EQ(p->pGetLink(0), pWall(nBefore + (INT_PTR)i - 1)) << "each wall follows the one before";
        }
        CRWall* pFirst = pWall(nBefore);
        EXPECT_EQ(pFirst->pGetLink(0) == pWall(nWalls() - 1), c.bClosed);
        EXPECT_TRUE(m_pDoc->IsModified());
        dShift += 100000.0;
    }
}

TEST_F(WallMacroCommandTest, EscapeAtTheAngleGoesBackToThePointAndAtThePointEnds)
{
    vChooseMacro(0);
    vSend(nWallMacro);
    ASSERT_NE(pRunning(), nullptr);
    vSend(nWallMacro);
    EXPECT_NE(pRunning(), nullptr) << "choosing the running tool again leaves it running";
    EXPECT_TRUE(CKvTestDriver::DialogsShown().size() == 1) << "and asks for no new shape";
    vEnter(500, 500);
    ASSERT_EQ(pRunning()->nStep, 2);
    vSend(ID_COMMAND_ESCAPE);
    ASSERT_NE(pRunning(), nullptr);
    EXPECT_EQ(pRunning()->nStep, 1);
    EXPECT_DOUBLE_EQ(pRunning()->m_dAngle, 0.0);
    EXPECT_EQ(strPrompt(), "Specify point");
    vSend(ID_COMMAND_ESCAPE);
    EXPECT_EQ(pRunning(), nullptr);
    EXPECT_EQ(nWalls(), 0);
}

TEST_F(WallMacroCommandTest, CancellingTheDialogEndsTheCommandWithoutWalls)
{
    CKvTestDriver::AnswerDialog(CRWallMacroDlg::IDD, [](CKvDialogScript& s) { s.Cancel(); });
    vSend(nWallMacro);
    EXPECT_EQ(pRunning(), nullptr);
    EXPECT_EQ(nWalls(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(WallMacroCommandTest, TheWallsOfOneMacroAreOneUndoStep)
{
    vChooseMacro(0);
    vSend(nWallMacro);
    vEnter(0, 0);
    vExecuteTyped("0");
    ASSERT_EQ(nWalls(), 4);
    vSend(nUndo);
    EXPECT_EQ(nWalls(), 0) << "Undo takes the whole shape away";
    vSend(nRedo);
    EXPECT_EQ(nWalls(), 4) << "Redo brings it back";
}
TEST_F(WallMacroCommandTest, AMacroStartedNearAWallsFreeEndStartsOnThatEnd)
{
    vChooseMacro(3);
    vSend(nWallMacro);
    vEnter(0, 0);
    vExecuteTyped("0");
    ASSERT_EQ(nWalls(), 3);
    const CGPoint ptFree = pWall(0)->PntStart;
    ASSERT_EQ(pWall(0)->pGetLink(0), nullptr) << "the open shape leaves its first start free";
    // Near a corner of the free end's outline.
    CGPoint aCorners[4];
    pWall(0)->vGetOutline(CRWall::OUTLINE_WALL, aCorners, 0);
    vChooseMacro(0);
    vSend(nWallMacro);
    // The walls are found under the click once the window shows them.
    m_pView->RedrawWindow();
    AfxPumpPendingMessages();
    vEnter(aCorners[0].x + 0.3, aCorners[0].y - 0.2);
    ASSERT_NE(pRunning(), nullptr);
    vExecuteTyped("0");
    ASSERT_EQ(nWalls(), 7);
    EXPECT_NEAR(pWall(3)->PntStart.x, ptFree.x, 1e-6) << "the shape starts on the free end, not at the click";
    EXPECT_NEAR(pWall(3)->PntStart.y, ptFree.y, 1e-6);
}
// An open U with "Remove wall" cuts the wall it hangs from; undoing the U
// (the roof wizard cancelled after it) gives that wall back whole, with its
// links, and the copy of its far part goes.
TEST_F(WallMacroCommandTest, UndoingAnOpenUThatRemovedTheWallBetweenGivesTheWallBack)
{
    auto vValues = [&](int nMacro, std::vector<double> a) {
        CRPrimitiveTypeAr<double>* pList = m_pDoc->pGetWallMacroValues(nMacro);
        pList->RemoveAll();
        for (double d : a)
            pList->Add(d);
    };
    vValues(0, {10000, 8000});
    CRWallMacro1 house(m_pDoc);
    house.m_nRefSide = 3;
    house.vCreate(CGPoint(0, 0, 0));
    struct Wall
    {
        CObject* p;
        double x0, y0, x1, y1;
        CObject* pLink0;
        CObject* pLink1;
        short nType0, nType1;
        INT_PTR nAttached;
        bool operator==(const Wall&) const = default;
    };
    auto aWalls = [&] {
        std::vector<Wall> a;
        for (INT_PTR i = 0; i < nWalls(); ++i)
        {
            CRWall* w = pWall(i);
            a.push_back({w, std::round(w->PntStart.x), std::round(w->PntStart.y), std::round(w->PntEnd.x),
                         std::round(w->PntEnd.y), w->bIsLinked(0) ? w->pGetLink(0) : nullptr,
                         w->bIsLinked(1) ? w->pGetLink(1) : nullptr, w->nGetLinkType(0), w->nGetLinkType(1),
                         w->arAttached.GetSize()});
        }
        return a;
    };
    const std::vector<Wall> aBefore = aWalls();
    ASSERT_EQ(aBefore.size(), 4u);
    m_pView->RedrawWindow();
    AfxPumpPendingMessages();

    m_pDoc->pGetCommon()->vSetInt(63, 1);
    vValues(3, {3000, 4000});
    CRWallMacro4 u(m_pDoc);
    u.m_nRefSide = house.m_nRefSide;
    u.vCreate(CGPoint(3000, 0, 0));
    ASSERT_EQ(u.GetWalls().GetSize(), 3);
    ASSERT_EQ(nWalls(), 8) << "the front wall cut in two, the U's three walls";
    EXPECT_NE(aWalls()[0], aBefore[0]) << "the front wall ends where the U starts";

    u.vClear();
    EXPECT_EQ(aWalls(), aBefore);
    house.vClear();
    EXPECT_EQ(nWalls(), 0);
}
// The shape follows the mouse as an inverted outline: drawn once it shows on
// the plan, drawn again it is gone, and neither drawing makes or keeps a wall
// or a point of the layout.
TEST_F(WallMacroCommandTest, ThePreviewDrawsTheShapeTwiceAwayAndBuildsNothing)
{
    CRWallMacro1 shown(m_pDoc);
    shown.m_nRefSide = 3;
    m_pView->vZoomTo(CGRect(CGPoint(-2000, -2000), CGPoint(18000, 10000)));
    m_pView->UpdateWindow();
    CRect rc;
    m_pView->GetClientRect(&rc);
    auto pixels = [&]() {
        CClientDC dc(m_pView);
        std::vector<COLORREF> v;
        for (int y = rc.top; y < rc.bottom; y += 2)
            for (int x = rc.left; x < rc.right; x += 2)
                v.push_back(dc.GetPixel(x, y));
        return v;
    };
    const std::vector<COLORREF> aBefore = pixels();
    {
        CREraseDC dc(FALSE);
        shown.vDrawPreview(&dc, CGPoint(0, 0));
    }
    const std::vector<COLORREF> aShown = pixels();
    EXPECT_NE(aShown, aBefore) << "the outline shows on the plan";
    EXPECT_EQ(nWalls(), 0);
    EXPECT_EQ(shown.GetWalls().GetSize(), 0);
    EXPECT_EQ(shown.m_aWallPnts.GetSize(), 0) << "a preview keeps no wall points";
    EXPECT_EQ(shown.m_aOutlinePnts.GetSize(), 0) << "nor outline points";
    EXPECT_EQ(shown.m_nMade, 0);
    EXPECT_EQ(shown.m_bPreview, 0);
    {
        CREraseDC dc(FALSE);
        shown.vDrawPreview(&dc, CGPoint(0, 0));
    }
    EXPECT_EQ(pixels(), aBefore) << "drawn a second time the outline is gone";
    // After previews the shape still builds its four walls once.
    shown.vCreate(CGPoint(0, 0));
    EXPECT_EQ(nWalls(), 4);
    shown.vClear();
    EXPECT_EQ(nWalls(), 0);
}

// An open U joins the walls under its two ends: on a wall's side it is
// attached there, at a wall's free end it carries that wall on end to end
// (the new walls turned round when the U starts at a start), and an end
// with no wall under it stays free.
TEST_F(WallMacroCommandTest, AnOpenUJoinsTheWallsUnderItsEnds)
{
    struct Existing { CGPoint a, b; };
    struct Case
    {
        const char* pszName;
        std::vector<Existing> aWalls;
        // Link type and partner (index among the existing walls, -1 none) of
        // the U's end at its first point and at its last point.
        short nFirstType;
        int nFirstPartner;
        short nLastType;
        int nLastPartner;
    } aCases[] = {
        {"both ends on the side of one wall", {{{-5000, 0}, {15000, 0}}}, CRWall::LINK_SIDE, 0, CRWall::LINK_SIDE, 0},
        {"first point at a wall's free end, last on nothing", {{{-5000, 0}, {0, 0}}}, CRWall::LINK_END, 0,
         CRWall::LINK_FREE, -1},
        {"first point on nothing, last on a wall's side", {{{6000, 0}, {12000, 0}}}, CRWall::LINK_FREE, -1,
         CRWall::LINK_SIDE, 0},
        {"first point at a wall's free start, last on another wall's side",
         {{{0, 0}, {-5000, 0}}, {{6000, 0}, {12000, 0}}}, CRWall::LINK_END, 0, CRWall::LINK_SIDE, 1},
    };
    m_pView->vZoomTo(CGRect(CGPoint(-6000, -9000), CGPoint(16000, 6000)));
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        std::vector<CRWall*> aExisting;
        for (const Existing& e : c.aWalls)
        {
            auto* p = new CRWall;
            p->vSetDefaults();
            p->pWallType = m_pDoc->pGetCurrentWallType();
            p->PntStart = e.a;
            p->PntEnd = e.b;
            m_pDoc->pGetWallAr()->Add(p);
            aExisting.push_back(p);
        }
        vChooseMacro(3);
        vSend(nWallMacro);
        // The walls are found under the points once the window shows them.
        m_pView->RedrawWindow();
        AfxPumpPendingMessages();
        vEnter(0, 0);
        vExecuteTyped("0");
        ASSERT_EQ(nWalls(), INT_PTR(aExisting.size() + 3));
        std::vector<CRWall*> aU;
        for (INT_PTR i = aExisting.size(); i < nWalls(); ++i)
            aU.push_back(pWall(i));
        // The U's end at a point: whichever new wall end lies there.
        auto end = [&](const CGPoint& pt, CRWall*& pWallOut, short& nEnd) {
            for (CRWall* w : aU)
                for (short n = 0; n < 2; ++n)
                    if ((n == 0 ? w->PntStart : w->PntEnd).bNear2D(pt) && (w->nGetLinkType(n) != CRWall::LINK_END ||
                                                                          std::find(aU.begin(), aU.end(), w->pGetLink(n)) == aU.end()))
                    {
                        pWallOut = w;
                        nEnd = n;
                        return;
                    }
            pWallOut = nullptr;
        };
        for (int nAt = 0; nAt < 2; ++nAt)
        {
            const CGPoint pt = nAt == 0 ? CGPoint(0, 0) : CGPoint(8000, 0);
            const short nType = nAt == 0 ? c.nFirstType : c.nLastType;
            const int nPartner = nAt == 0 ? c.nFirstPartner : c.nLastPartner;
            CRWall* pEnd = nullptr;
            short n = 0;
            end(pt, pEnd, n);
            ASSERT_NE(pEnd, nullptr) << "U end " << nAt;
            EXPECT_EQ(pEnd->nGetLinkType(n), nType) << "U end " << nAt;
            EXPECT_EQ(pEnd->pGetLink(n), nPartner < 0 ? nullptr : aExisting[size_t(nPartner)]) << "U end " << nAt;
            if (nType == CRWall::LINK_SIDE)
            {
                const CRWallAr& aAttached = aExisting[size_t(nPartner)]->arAttached;
                bool bListed = false;
                for (INT_PTR i = 0; i < aAttached.GetSize(); ++i)
                    bListed = bListed || aAttached.GetAt(i) == pEnd;
                EXPECT_TRUE(bListed) << "U end " << nAt << ": the wall lists the U's wall as attached";
            }
        }
        vDropCommands(*m_pMain);
        for (INT_PTR i = 0; i < nWalls(); ++i)
            delete pWall(i);
        m_pDoc->pGetWallAr()->RemoveAll();
    }
}

} // namespace wallmacrocommandtest
