// The metalwork of the design results: reading it from the result files,
// where its labels stand on the truss, the handles a truss keeps for them,
// and the schedules and legends counted from it.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "app/tests/UnattendedRuns.h"
#include "bracing/BracingTables.h"
#include "bracing/RBrace.h"
#include "drawing/RRichTables.h"
#include "loads/RMetalWork.h"
#include "loads/RMetalWorkSchedule.h"
#include "loads/tests/LoadsTestSupport.h"
#include "mainframe/MainFrame.h"
#include "core/GeomFunc.h"
#include "views/DegMath.h"
#include "views/RViewTransform.h"
#include "platform/afx/ui/AfxFrame.h"
#include "platform/afx/ui/AfxDC.h"
#include "project/RCommon.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/RChord.h"
#include "views/KapView.h"
#include "views/RDrawContext.h"
#include "view3d/tests/SceneText.h"
#include "view3d/RSceneExport.h"
#include "views/RMoveMetalWork.h"
#include "drawing/RShowMode.h"
#include "view3d/RRenderer.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"
#include <string>

#include <filesystem>
#include <memory>

namespace
{
// The tests write result-file entries with vWrite, then have the document read them through aRead
// or vAfterOpen; what is written after that call does not count until the next read. The fixture
// starts a test with a named project, a project quantity of 1 and the truss T1, 6000 long along x.
class MetalWorkTest : public LoadsPageTest
{
protected:
    void SetUp() override
    {
        // This comes first because it makes m_doc and the test drives that the next lines use.
        LoadsPageTest::SetUp();
        // The folder is made before the tests write their design files, which lie beside the
        // project.
        std::filesystem::create_directories(DrivePath("d/jobs/house"));
        m_doc->SetPathName("D:\\jobs\\house\\house.kqp", FALSE);
        // Setting 155 multiplies the schedule counts. At 1 the counts are plain pieces; the
        // schedule test puts it at 2 and gets 8 hangers where it had 4.
        m_doc->pGetCommon()->vSetInt(155, 1);
        m_pTruss = pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(0, 0), CGPoint(6000, 0));
    }
    CString strFile(const char* pszName) const { return m_doc->strGetZqiPath(pszName); }
    void vWrite(const char* pszName, const char* pszSection, const char* pszKey, const char* pszValue)
    {
        bWriteProfileString(pszSection, pszKey, pszValue, strFile(pszName));
    }
    // T1's design result: a hanger of two sides on its support and a load
    // on no side, with their catalogue entries.
    void vWriteHangerAndLoad()
    {
        // The second item of SupMR_1 is the number of sides, so this hanger counts two pieces on a
        // truss. Its place comes from Sup_1 with the same number: 300 along the truss, height 0,
        // width 90.
        vWrite("T1", "Load_Trans", "Sup_No", "1");
        vWrite("T1", "Load_Trans", "SupMR_1", "1001,2,HGR");
        vWrite("T1", "Load_Trans", "Sup_1", "5,300,0,90,0");
        vWrite("T1", "Load_Trans", "Mtlw_No", "1");
        // The second item is 0 sides. The load is therefore read, placed and listed in legends,
        // but adds nothing to a schedule.
        vWrite("T1", "Load_Trans", "Mtlw_1", "2001,0,LD,800,0");
        vWrite("general", "MetalWork", "1001", "x, y, Hanger A<;>B, 2500");
        vWrite("general", "MetalWork", "2001", "x, y, Load, 0");
    }
    // The design name's items as the document reads them.
    CRMetalWorkAr& aRead(const char* pszName = "T1")
    {
        // A read replaces the items of the design name, so a test that reads twice must take its
        // item pointers from the latest result.
        m_doc->vReadZqiData(pszName);
        CRMetalWorkAr* p = m_doc->pFindMetalWork(pszName);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Turns a place in T1's design frame into plan coordinates. Adding x and y to the design
    // origin is enough only because T1 runs along positive x; a truss at an angle would need its
    // direction taken into account. The height is that of the origin.
    CGPoint ptPlan(double x, double y)
    {
        CGPoint o;
        m_pTruss->GetDesignOrigin(o, 1, -1);
        return CGPoint(o.x + x, o.y + y, o.z);
    }
    // The truss stands in the document's list and the fixture never deletes it. Tests that change
    // its type or view mask change it for the rest of that test.
    CRTruss* m_pTruss = nullptr;
};

// A plan view of the document at 0.1 device units per mm, drawing into a
// 400 by 400 picture.
struct SLabelPicture
{
    // Attaches a view to the document and selects a bitmap for drawing. A constructor cannot stop
    // a test with a fatal assertion, so success is kept in bMade and the test has to check it
    // before drawing.
    explicit SLabelPicture(CKapDoc* pDoc) : m_pDoc(pDoc)
    {
        // A document with this flag on deletes itself when its last view is removed. This one is
        // held by the fixture's unique_ptr, so the removal in the destructor would lead to a
        // second delete.
        pDoc->m_bAutoDelete = FALSE;
        pDoc->AddView(&view);
        // At 0.1 the 400 pixels cover 4000 mm, so one pixel is 10 mm. The pixel checks of the
        // leader test depend on this ratio.
        view.transform.dScaleX = view.transform.dScaleY = 0.1;
        bMade = mem.CreateCompatibleDC(nullptr) && bmp.CreateCompatibleBitmap(&mem, 400, 400);
        pOld = mem.SelectObject(&bmp);
    }
    ~SLabelPicture()
    {
        // The old bitmap goes back before the members are destroyed. bmp is declared after mem and
        // so is destroyed first, and a bitmap still selected into a device context cannot be
        // deleted.
        mem.SelectObject(pOld);
        // The document must still exist here, so a picture has to be a local of the test and go
        // before TearDown releases m_doc.
        m_pDoc->RemoveView(&view);
    }
    CKapDoc* m_pDoc;
    CKapView view;
    CDC mem;
    CBitmap bmp;
    CBitmap* pOld = nullptr;
    bool bMade = false;
};

// Compares the plan position only. A test that cares about the height checks z itself.
void vExpectNear(const CGPoint& p, const CGPoint& q, const char* pszWhat)
{
    EXPECT_NEAR(p.x, q.x, 1e-6) << pszWhat;
    EXPECT_NEAR(p.y, q.y, 1e-6) << pszWhat;
}
} // namespace

TEST_F(MetalWorkTest, ResultFileGivesLoadsThenSupportsThenMasonryAndSkipsShortLines)
{
    // The four loads are numbered 1 to 4 here, but only three give an item: Mtlw_1 has four items
    // and a load needs at least five, up to its height.
    vWrite("T1", "Load_Trans", "Mtlw_No", "4");
    vWrite("T1", "Load_Trans", "Mtlw_1", "1001,2,H1,500");
    vWrite("T1", "Load_Trans", "Mtlw_2", "2001,1,L1,800,100");
    // The long form, with blanks around the items: id, sides, name, place, height, view mask,
    // label side, width, symbol, colour, scale and last the number of a truss line. That number is
    // 4 here although the load is number 3, so the truss line is found by this item and not by the
    // load's own number.
    vWrite("T1", "Load_Trans", "Mtlw_3", "2002, 1, L2, 900, 50, 7, 0, 60, 65, 255, 1.5, 4");
    vWrite("T1", "Load_Trans", "Truss_4", "1200,0,30,J2,0,0");
    vWrite("T1", "Load_Trans", "Mtlw_4", "2003,1,L3,1000,50,2,3,80,0,0,1,5");
    // With a seventh item the truss line counts: the load moves from 1000 to 1400, takes the
    // height 30, the loading truss J3 and the load 2500. Truss_4 with its six items changes
    // nothing on L2.
    vWrite("T1", "Load_Trans", "Truss_5", "1400,0,30,J3,0,0,2500");
    vWrite("T1", "Load_Trans", "Sup_No", "3");
    // After the name a hanger may carry view mask, symbol, colour and scale. Here they are 2, 66,
    // 16711680 and 2.
    vWrite("T1", "Load_Trans", "SupMR_1", "1005,2,HGR,2,66,16711680,2");
    vWrite("T1", "Load_Trans", "Sup_1", "5,300,20,90,0");
    // A masonry line has no item for the sides: the name follows the id directly, then view mask 3
    // and symbol 67. The item gets one side, and its scale 1.5 is read as 1.
    vWrite("T1", "Load_Trans", "SupMM_2", "4001,MAS,3,67,0,1.5");
    vWrite("T1", "Load_Trans", "Sup_2", "5,1500,0,100,0");
    // There is no Sup_3 to go with this one, so the third support is dropped. Three loads, one
    // hanger and one masonry support make the five items expected.
    vWrite("T1", "Load_Trans", "SupMR_3", "1005,2,HGR");

    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 5) << "a four-item load and a place without geometry give nothing";
    auto* pL1 = dynamic_cast<CRMetalLoad*>(a[0]);
    ASSERT_NE(pL1, nullptr);
    EXPECT_EQ(pL1->m_strName, "L1");
    EXPECT_EQ(pL1->m_nViewMask, 3);
    EXPECT_DOUBLE_EQ(pL1->m_dOffsetX, 800.0);

    auto* pL2 = dynamic_cast<CRMetalLoad*>(a[1]);
    ASSERT_NE(pL2, nullptr);
    EXPECT_EQ(pL2->m_nViewMask, 0) << "7 is no view mask";
    EXPECT_EQ(pL2->m_nLabelSide, 1) << "0 is no label side";
    EXPECT_EQ(pL2->m_nSymbol, 65);
    EXPECT_EQ(pL2->m_crColour, 255u);
    EXPECT_DOUBLE_EQ(pL2->m_dScale, 1.5);
    EXPECT_DOUBLE_EQ(pL2->m_dOffsetX, 900.0) << "a six-item truss line leaves the place alone";
    EXPECT_TRUE(pL2->m_strLoadingTruss.IsEmpty());
    EXPECT_EQ(pL2->dGetLoad(), 0.0);

    auto* pL3 = dynamic_cast<CRMetalLoad*>(a[2]);
    ASSERT_NE(pL3, nullptr);
    EXPECT_EQ(pL3->m_strLoadingTruss, "J3");
    EXPECT_DOUBLE_EQ(pL3->m_dOffsetX, 1400.0);
    EXPECT_DOUBLE_EQ(pL3->dGetLoad(), 2500.0);
    // A load belongs to a truss by design name and place together. The place is the one from the
    // truss line, 1400 along and 30 high, and the name is compared with regard to case.
    EXPECT_TRUE(pL3->bIsSame("J3", CGPoint(1400, 0, 30)));
    EXPECT_FALSE(pL3->bIsSame("j3", CGPoint(1400, 0, 30)));

    auto* pSupport = dynamic_cast<CRMetalSupport*>(a[3]);
    ASSERT_NE(pSupport, nullptr);
    EXPECT_FALSE(pSupport->bIsMasonry());
    EXPECT_EQ(pSupport->m_nSides, 2);
    EXPECT_EQ(pSupport->m_nViewMask, 2);
    EXPECT_DOUBLE_EQ(pSupport->m_dX, 300.0);
    EXPECT_DOUBLE_EQ(pSupport->m_dZ, 20.0);
    EXPECT_DOUBLE_EQ(pSupport->m_dWidth, 90.0);
    EXPECT_DOUBLE_EQ(pSupport->m_dScale, 2.0);

    ASSERT_TRUE(a[4]->bIsMasonry());
    EXPECT_EQ(a[4]->m_nSides, 1);
    EXPECT_EQ(a[4]->m_nSymbol, 67);
    EXPECT_DOUBLE_EQ(a[4]->m_dScale, 1.0) << "the masonry scale is a whole number";

    EXPECT_EQ(aRead().GetSize(), 5) << "reading again replaces the items";
    EXPECT_EQ(m_pTruss->m_aMetalWorkPnts.GetSize(), 5);
    // An item has one handle in the first array and two in the second, so five items give 5 and
    // 10. The counts stay the same after the second read because the handles follow the new table
    // and do not pile up.
    EXPECT_EQ(m_pTruss->m_aMetalWorkEndPnts.GetSize(), 10);
}

TEST_F(MetalWorkTest, CatalogueNamesAndLoadsAndStrapNamesComeFromGeneral)
{
    // The third item is the catalogue name and the fourth the load. Since commas separate the
    // items, a comma inside the name is written as <;> and turned back when the name is read.
    vWrite("general", "MetalWork", "1001", "x, y, Hanger A<;>B, 2500");
    // A line that stops before the name gives an empty name and load 0, the same load as an id
    // that has no line at all, such as 1003.
    vWrite("general", "MetalWork", "1002", "x, y");
    vWrite("general", "Straps", "GableStrap", "9001,GS");
    CRWallStrap hanger("1001,HGR", 1), bare("1002,B", 1), missing("1003,M", 1);
    const CString strGeneral = strFile("general");
    EXPECT_EQ(hanger.strGetCatalogueName(strGeneral), "Hanger A,B");
    EXPECT_DOUBLE_EQ(hanger.dGetCatalogueLoad(strGeneral), 2500.0);
    EXPECT_TRUE(bare.strGetCatalogueName(strGeneral).IsEmpty());
    EXPECT_EQ(bare.dGetCatalogueLoad(strGeneral), 0.0);
    EXPECT_EQ(missing.dGetCatalogueLoad(strGeneral), 0.0);
    CString strGable, strPlate;
    // The strap names come back as the whole text of the entry, id included, ready to be given to
    // a CRWallStrap. An entry that is not there gives an empty text.
    vGetStrapNames(m_doc.get(), strGable, strPlate);
    EXPECT_EQ(strGable, "9001,GS");
    EXPECT_TRUE(strPlate.IsEmpty());

    // The text may have two items, id and name, or four with symbol and colour, and blanks around
    // them are dropped. Three items fit neither form, so nothing is taken and the id stays 0.
    CRWallStrap coloured(" 9002 , WPS , 66 , 255 ", 3), odd("9003,a,b", 2);
    EXPECT_EQ(coloured.m_nId, 9002);
    EXPECT_EQ(coloured.m_strName, "WPS");
    EXPECT_EQ(coloured.m_nSymbol, 66);
    EXPECT_EQ(coloured.m_crColour, 255u);
    EXPECT_EQ(coloured.m_nSides, 3);
    EXPECT_EQ(odd.m_nId, 0) << "three items set nothing";
}

TEST_F(MetalWorkTest, KindsSwitchedOffInTheProjectAndViewKinds)
{
    CRWallStrap item("1001,H", 1);
    // Setting 115 governs id 1001, 117 governs 3001 and 116 governs 6001. Ids 2001 and 9001 stay
    // enabled even with the setting tried against them at 0.
    const struct
    {
        int nId, nSetting, nValue;
        bool bEnabled;
    } cases[] = {{1001, 115, 0, false}, {1001, 115, 1, true}, {3001, 117, 0, false},
                 {6001, 116, 0, false}, {2001, 115, 0, true}, {9001, 116, 0, true}};
    for (const auto& c : cases)
    {
        // All three settings are put on before the row's own one is set, so what an earlier row
        // switched off cannot decide this one.
        m_doc->pGetCommon()->vSetInt(115, 1);
        m_doc->pGetCommon()->vSetInt(116, 1);
        m_doc->pGetCommon()->vSetInt(117, 1);
        m_doc->pGetCommon()->vSetInt(c.nSetting, c.nValue);
        item.m_nId = c.nId;
        EXPECT_EQ(item.bIsEnabled(m_doc.get()), c.bEnabled) << c.nId << " " << c.nSetting;
    }
    // View kinds and view masks number the levels differently. Kind 1 is the ceiling and asks for
    // mask bit 2, kind 2 is the rafter level and asks for mask bit 1, kind 4 is the collar in
    // both. An item of mask 1 thus shows in kind 2 and not in kind 1. Kind 0 asks for no level, so
    // even mask 0 passes.
    const struct
    {
        int nMask;
        bool b1, b2, b4;
    } kinds[] = {{1, false, true, false}, {2, true, false, false}, {3, true, true, false}, {4, false, false, true},
                 {0, false, false, false}};
    for (const auto& k : kinds)
    {
        item.m_nViewMask = k.nMask;
        EXPECT_EQ(item.bShowsInKind(1), k.b1) << k.nMask;
        EXPECT_EQ(item.bShowsInKind(2), k.b2) << k.nMask;
        EXPECT_EQ(item.bShowsInKind(4), k.b4) << k.nMask;
        EXPECT_TRUE(item.bShowsInKind(0));
    }
    // A ceiling-level item on a truss seen at both levels.
    item.m_nViewMask = 2;
    // Mask 3 puts the truss at rafter and ceiling level, so the item's own mask decides. With mask
    // 1 below, the truss itself is missing from the ceiling view and the item goes with it.
    m_pTruss->vSetViewMask(3);
    EXPECT_TRUE(item.bVisibleInKind(1, m_pTruss));
    EXPECT_FALSE(item.bVisibleInKind(2, m_pTruss));
    EXPECT_TRUE(item.bVisibleInKind(0, m_pTruss));
    m_pTruss->vSetViewMask(1);
    EXPECT_FALSE(item.bVisibleInKind(1, m_pTruss)) << "the truss is not at ceiling level";
}

// Collar level (4) and rafter level (2) by the truss's and the item's view
// masks, with the collar not shown at rafter level; loose-timber members of
// variants 6 and 7 go by their own visibility alone.
TEST_F(MetalWorkTest, AnItemIsVisibleAtALevelByTheTrussesAndItsOwnViewMasks)
{
    CRWallStrap item("1001,H", 1);
    // An item whose own level the truss is not seen at moves to a level the truss has. A rafter
    // item (1) on a collar-only truss (4) shows in the collar view, but not when the truss is at 5
    // and so has a rafter level. A ceiling item (2) shows at rafter level on a truss of mask 1,
    // and stays at the ceiling on one of mask 3. The last rows show that variant 8 gets no
    // exception.
    const struct
    {
        int nKind, nTrussMask, nItemMask;
        short nFamily, nVariant;
        bool bVisible;
    } cases[] = {
        {4, 3, 4, 0, 0, false}, {4, 4, 1, 0, 0, true},  {4, 5, 1, 0, 0, false}, {4, 5, 2, 0, 0, true},
        {4, 6, 2, 0, 0, false}, {4, 6, 4, 0, 0, true},  {2, 4, 4, 0, 0, false}, {2, 1, 1, 0, 0, true},
        {2, 1, 2, 0, 0, true},  {2, 3, 2, 0, 0, false}, {1, 3, 1, 0, 0, false}, {1, 3, 1, 5, 6, true},
        {1, 3, 1, 5, 7, true},  {1, 3, 1, 5, 8, false},
    };
    const CRTrussType oldType = m_pTruss->m_Type;
    for (const auto& c : cases)
    {
        m_pTruss->m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_pTruss->vSetViewMask(c.nTrussMask);
        item.m_nViewMask = c.nItemMask;
        EXPECT_EQ(item.bVisibleInKind(c.nKind, m_pTruss), c.bVisible)
            << "kind " << c.nKind << ", truss " << c.nTrussMask << ", item " << c.nItemMask << ", type " << c.nFamily
            << "/" << c.nVariant;
    }
    m_pTruss->m_Type = oldType;
}

// Display flag 64 of the active plan (collar members shown at rafter level)
// brings collar-level items into the rafter view, and a loose-timber member
// of variant 6 or 7 follows its own visibility with that flag whatever the
// item says.
TEST_F(MetalWorkTest, TheActiveViewsCollarAtRafterFlagShowsCollarItemsAtRafterLevel)
{
    // The active view is the main window's: this test alone needs one.
    ASSERT_EQ(AfxGetApp(), nullptr);
    // The constructor makes this object the application that AfxGetApp returns, and there can be
    // only one, hence the check before it. It is a local, so it is gone again when the test ends.
    CWinApp app("MetalWorkTest");
    CMainFrame* pMain = new CMainFrame;
    ASSERT_TRUE(pMain->Create(nullptr, "KapViewer"));
    app.m_pMainWnd = pMain;
    // Destroying the frame removes the view from the document, and with this flag on the document
    // would then delete itself although the fixture holds it.
    m_doc->m_bAutoDelete = FALSE;
    CCreateContext create;
    // The child frame makes its view from this class and attaches it to this document while it is
    // being created, so both must be set before Create.
    create.m_pNewViewClass = RUNTIME_CLASS(CKapView);
    create.m_pCurrentDoc = m_doc.get();
    auto* pChild = new CMDIChildWnd;
    ASSERT_TRUE(pChild->Create(nullptr, "Plan", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300),
                               pMain, &create));
    // The initial update also makes the new view the active one, and that is the view whose
    // display flags the visibility check looks at.
    pChild->InitialUpdateFrame(m_doc.get(), TRUE);
    CKapView* pView = pGetActiveKapView();
    ASSERT_NE(pView, nullptr);

    CRWallStrap item("1001,H", 1);
    // The bare test truss has no members, so it counts as carrying collars.
    ASSERT_TRUE(m_pTruss->bHasMemberKinds(4));
    // All rows ask for the rafter view, kind 2. A truss of mask 5 has no ceiling level, so its
    // ceiling item counts with the collar and appears with the flag. At mask 7 the same item has a
    // ceiling level to show at, and the flag brings nothing. The loose-timber rows use item masks
    // 0 and 3 to show that the truss's mask alone decides.
    const struct
    {
        const char* pszName;
        int nTrussMask, nItemMask;
        short nFamily, nVariant;
        bool bOff, bOn;
    } cases[] = {
        {"a collar-only truss's collar item", 4, 4, 0, 0, false, true},
        {"a collar and ceiling truss's collar item", 6, 4, 0, 0, false, true},
        {"a truss at every level: the collar item", 7, 4, 0, 0, false, true},
        {"a rafter and collar truss's ceiling item", 5, 2, 0, 0, false, true},
        {"a ceiling item of a truss with collars at every level", 7, 2, 0, 0, false, false},
        {"a rafter item shows either way", 7, 1, 0, 0, true, true},
        {"a truss not at collar level", 3, 4, 0, 0, false, false},
        {"loose timber 6 at collar level, an item of no level", 4, 0, 5, 6, false, true},
        {"loose timber 7 at rafter level, an item of no level", 1, 0, 5, 7, true, true},
        {"loose timber 7 at ceiling level only", 2, 3, 5, 7, false, false},
    };
    const CRTrussType oldType = m_pTruss->m_Type;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        m_pTruss->m_Type = CRTrussType(c.nFamily, c.nVariant);
        m_pTruss->vSetViewMask(c.nTrussMask);
        item.m_nViewMask = c.nItemMask;
        // The flag is set for both halves of a row, because the row before has left it on.
        pView->showMode.vSetFlag(64, 0);
        EXPECT_EQ(item.bVisibleInKind(2, m_pTruss), c.bOff) << "flag off";
        pView->showMode.vSetFlag(64, 1);
        EXPECT_EQ(item.bVisibleInKind(2, m_pTruss), c.bOn) << "flag on";
    }
    m_pTruss->m_Type = oldType;
    pView->showMode.vSetFlag(64, 0);
    // When the window that is the application's main window is destroyed, a quit message is
    // posted. Clearing the pointer first keeps that message out of the queue for the tests that
    // follow.
    app.m_pMainWnd = nullptr;
    // A frame window deletes itself once its window is destroyed, and its child goes with it, so
    // neither pointer is deleted here.
    pMain->DestroyWindow();
    AfxPumpPendingMessages();
}

TEST_F(MetalWorkTest, LabelsAndAttachPointsStandWhereTheDesignFramePutsThem)
{
    CRMetalWorkAr aItems;
    CRMetalLoad load;
    // The label stands half the item's width plus 5 from the load's place along the truss, and 5
    // off the truss's face. With width 60 that is 1000 + 30 + 5 = 1035 for side 3 and 1000 - 30 -
    // 5 = 965 for side 1.
    load.m_dOffsetX = 1000.0;
    load.m_dWidth = 60.0;
    load.m_nLabelSide = 3;
    const double t = m_pTruss->dGetThickness();
    vExpectNear(load.GetPosition(m_pTruss, -1), ptPlan(1035.0, t / 2 + 5), "side 3: ahead, positive side");
    load.m_nLabelSide = 1;
    vExpectNear(load.GetPosition(m_pTruss, -1), ptPlan(965.0, -t / 2 - 5), "side 1: back, negative side");

    // A support is attached at its outer edge, the one towards the nearer truss end. With width 90
    // the support at 1000 gives 1000 - 45 = 955, and the one at 5000, past the middle of 6000,
    // gives 5045.
    CRMetalSupport early, late;
    early.m_dX = 1000.0;
    late.m_dX = 5000.0;
    early.m_dWidth = late.m_dWidth = 90.0;
    early.m_dZ = 30.0;
    CGPoint o;
    m_pTruss->GetDesignOrigin(o, 1, -1);
    const CGPoint pEarly = early.GetAttachPnt(m_pTruss, nullptr);
    vExpectNear(pEarly, ptPlan(955.0, 0.0), "first half: towards the start");
    EXPECT_NEAR(pEarly.z, o.z + 30.0, 1e-6);
    vExpectNear(late.GetAttachPnt(m_pTruss, nullptr), ptPlan(5045.0, 0.0), "second half: towards the end");
    // The labels of a support stand at the inner edge, 1000 + 45 = 1045, without the extra 5 along
    // the truss that a load's label has. Side 0 is on the positive face and side 1 on the negative
    // one.
    vExpectNear(early.GetPosition(m_pTruss, 0), ptPlan(1045.0, t / 2 + 5), "side 0");
    vExpectNear(early.GetPosition(m_pTruss, 1), ptPlan(1045.0, -t / 2 - 5), "side 1");

    aItems.Add(&early);
    EXPECT_TRUE(early.bCanPlaceOn(m_pTruss, aItems));
    CRMetalMasonry masonry;
    // A difference of 0.05 in place and height still counts as the same spot, while the 0.2 in
    // height set further down does not.
    masonry.m_dX = 1000.05;
    masonry.m_dZ = 30.05;
    aItems.Add(&masonry);
    EXPECT_FALSE(early.bCanPlaceOn(m_pTruss, aItems)) << "a masonry support at the place stands for it";
    masonry.m_dZ = 30.2;
    EXPECT_TRUE(early.bCanPlaceOn(m_pTruss, aItems));
    EXPECT_FALSE(masonry.bCanPlaceOn(m_pTruss, aItems)) << "no wall under it";
    aItems.RemoveAll();

    // A dormer truss takes supports only where the project allows it.
    m_pTruss->m_Type = CRTrussType(0, 6);
    EXPECT_FALSE(m_pTruss->bAcceptsSupportAt(ptPlan(1000, 0)));
    // Setting 356 is the project's permission. The truss and the point are the same as in the
    // check before, so the setting alone turns the answer.
    m_doc->pGetCommon()->vSetInt(356, 1);
    EXPECT_TRUE(m_pTruss->bAcceptsSupportAt(ptPlan(1000, 0)));
}

// Two storeys: a masonry support is valid where a bearing wall of its truss's
// storey holds it; the floor below's wall (layer 1) under it in plan holds
// it only while storeys work together (setting 164 at 1).
TEST_F(MetalWorkTest, AMasonrySupportRestsOnlyOnAWallOfItsTrussesStorey)
{
    CRWallType type;
    CArray<double, double> aLayers;
    aLayers.Add(0.0);
    aLayers.Add(100.0);
    type.vSetGeometry(100.0, aLayers, CRWallType::KIND_OUTER);
    CRMetalMasonry masonry;
    // In the first half of the truss the support is attached half its width before its place: 1000
    // - 50 = 950. The wall line is laid through exactly that point, so that only storey and
    // setting decide the rows.
    masonry.m_dX = 1000.0;
    masonry.m_dWidth = 100.0;
    const CGPoint a = ptPlan(950.0, 0.0);
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->pWallType = &type;
    pWall->vSetSupporting(true);
    pWall->PntStart = CGPoint(a.x, a.y - 1000.0);
    pWall->PntEnd = CGPoint(a.x, a.y + 1000.0);
    m_doc->pGetWallAr()->Add(pWall);
    m_pTruss->vSetLayer(0);
    CRMetalWorkAr aItems;
    const struct
    {
        const char* pszName;
        int nWallLayer;
        int nStoreysTogether;
        bool bHeld;
    } aCases[] = {
        {"the floor below's wall, storeys apart", 1, 0, false},
        {"the floor below's wall, storeys together", 1, 1, true},
        {"the truss's own storey, storeys apart", 0, 0, true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The truss is on layer 0, and the wall changes between its storey and layer 1 below
        // without moving in plan.
        pWall->vSetLayer(c.nWallLayer);
        m_doc->vSetCommonInt(164, c.nStoreysTogether);
        EXPECT_EQ(masonry.bCanPlaceOn(m_pTruss, aItems), c.bHeld);
    }
    // The wall leaves the document before it is deleted. It must also go within the test, since it
    // points to the wall type, which is a local here and would be gone when the document is
    // released.
    m_doc->pGetWallAr()->RemoveAll();
    delete pWall;
}

// A hanger's load acts at the underside of the loading truss where it meets
// the carrier: its lowest chord there, a member of kind 10 not counted.
TEST_F(MetalWorkTest, ALoadActsAtTheLowestChordOfTheLoadingTruss)
{
    CRMetalLoad load;
    load.m_dOffsetX = 1000.0;
    load.m_dZ = 77.0;
    CGPoint ptAt = ptPlan(1000.0, 0.0);
    // J1 runs from y 3000 down to y 0, so its second end meets T1 and it arrives from the positive
    // side. Its level of 400 sets its heights clearly apart from T1's.
    CRTruss* pLoading = pAddLoadTestTruss(m_doc.get(), "J1", CGPoint(ptAt.x, 3000.0), CGPoint(ptAt.x, 0.0), 0, 0, 400.0);
    // Adds a rectangular chord in the loading truss's own frame. It reaches from -100 to 3100,
    // past both ends of the 3000 long truss, so it certainly covers the place where the two meet.
    auto addChord = [&](int nKind, double z0, double z1) {
        auto* p = new CRChord;
        p->m_nMemberKind = nKind;
        for (const CGPoint& v : {CGPoint(-100, 0, z0), CGPoint(3100, 0, z0), CGPoint(3100, 0, z1), CGPoint(-100, 0, z1)})
            p->m_SiteCutOutline.m_aPnts.Add(v);
        pLoading->m_aChords.Add(p);
    };
    // The lowest outline is of kind 10 and must be passed over; if it counted, the load would act
    // 400 lower. Of the other two the one from 0 to 90 is lower, so the expected height is J1's
    // design origin itself.
    addChord(10, -400.0, -300.0);
    addChord(2, 0.0, 90.0);
    addChord(1, 90.0, 600.0);
    CGPoint o;
    pLoading->GetDesignOrigin(o, short(nGetPlacementRef(*pLoading)), 0);
    const CGPoint p = load.GetAttachPnt(m_pTruss, pLoading);
    EXPECT_NEAR(p.y, m_pTruss->dGetThickness() / 2.0, 1e-6) << "on the face the loading truss comes from";
    EXPECT_NEAR(p.z, o.z, 1e-6) << "the bottom chord's underside";
    CGPoint q;
    m_pTruss->GetDesignOrigin(q, 1, -1);
    EXPECT_NEAR(load.GetAttachPnt(m_pTruss, nullptr).z, q.z + 77.0, 1e-6) << "without a loading truss: its own height";
}

TEST_F(MetalWorkTest, HandlesFollowTheTableAndAPressPicksTheNearestLabel)
{
    vWrite("T1", "Load_Trans", "Mtlw_No", "3");
    for (const char* pszKey : {"Mtlw_1", "Mtlw_2", "Mtlw_3"})
        vWrite("T1", "Load_Trans", pszKey, "2001,1,L,800,0,3,3,60");
    // Written over the value from the loop, so that loads 1 and 2 share the place 800 while load 3
    // stands apart at 3000. The shared place matters below, where a drag is what tells the first
    // two apart.
    vWrite("T1", "Load_Trans", "Mtlw_3", "2001,1,L,3000,0,3,3,60");
    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 3);
    EXPECT_EQ(m_pTruss->m_aMetalWorkPnts.GetSize(), 3);
    vWrite("T1", "Load_Trans", "Mtlw_No", "4");
    vWrite("T1", "Load_Trans", "Mtlw_4", "2001,1,L,5000,0,3,3,60");
    CRMetalWorkAr& b = aRead();
    ASSERT_EQ(b.GetSize(), 4);
    EXPECT_EQ(m_pTruss->m_aMetalWorkPnts.GetSize(), 4);
    EXPECT_EQ(m_pTruss->m_aMetalWorkEndPnts.GetSize(), 8);

    // The call returns the table in which it found the item. Reading a handle is lenient and gives
    // a zero offset for an unknown item or index, whereas setting one with a bad index throws.
    EXPECT_EQ(m_pTruss->pSetMetalWorkPnt(b[1], -1, CGPoint(0, 200)), &b);
    CGPoint p;
    EXPECT_DOUBLE_EQ(m_pTruss->GetMetalWorkPnt(p, b[1], -1).y, 200.0);
    CRWallStrap stranger("1,x", 1);
    EXPECT_DOUBLE_EQ(m_pTruss->GetMetalWorkPnt(p, &stranger, -1).y, 0.0) << "an item not in the table";
    EXPECT_DOUBLE_EQ(m_pTruss->GetMetalWorkPnt(p, b[1], 7).y, 0.0) << "an index past the end";
    EXPECT_AFX_THROW(m_pTruss->pSetMetalWorkPnt(b[1], 7, CGPoint()), CInvalidArgException);

    // A press takes the nearest label, a dragged one where it was dragged to.
    double dDist = 0.0;
    int nIndex = 0;
    // 10 beside the third label, whose neighbours are about 2000 away. The index comes back as -1,
    // the value that stands for a load's single label.
    const CGPoint ptNearThird = b[2]->GetPosition(m_pTruss, -1) + CGPoint(10, 0);
    EXPECT_EQ(m_pTruss->pGetNearestMetalLoad(ptNearThird, dDist, nIndex), b[2]);
    EXPECT_EQ(nIndex, -1);
    EXPECT_NEAR(dDist, 10.0, 1e-6);
    // Loads 1 and 2 have the same home place, but load 2 has been dragged by 200. A press there is
    // at distance 0 from load 2 and 200 from load 1.
    const CGPoint ptDragged = b[1]->GetPosition(m_pTruss, -1) + CGPoint(0, 200);
    std::unique_ptr<CGMoveObject> pMove(m_pTruss->pNewMoveObject(ptDragged));
    ASSERT_NE(pMove, nullptr);
    EXPECT_EQ(pMove->pGetKey(), b[1]);
    EXPECT_EQ(pMove->pGetObject(), m_pTruss);
    // vRestore takes back what this move did, so x returns from 50 to 0. vReset goes further and
    // sends the label home, which also clears the 200 given before the move began.
    pMove->vMove(CGPoint(50, 0));
    EXPECT_DOUBLE_EQ(m_pTruss->GetMetalWorkPnt(p, b[1], -1).x, 50.0);
    pMove->vRestore();
    EXPECT_DOUBLE_EQ(m_pTruss->GetMetalWorkPnt(p, b[1], -1).x, 0.0);
    pMove->vReset();
    EXPECT_DOUBLE_EQ(m_pTruss->GetMetalWorkPnt(p, b[1], -1).y, 0.0);

    // Switched-off kinds are not picked.
    for (int i = 0; i < b.GetSize(); ++i)
        b[i]->m_nId = 1001;
    m_doc->pGetCommon()->vSetInt(115, 0);
    // The truss may still offer something else to drag at this point, or nothing. The cast accepts
    // both and rejects only a move of metalwork.
    std::unique_ptr<CGMoveObject> pNone(m_pTruss->pNewMoveObject(ptDragged));
    EXPECT_EQ(dynamic_cast<CRMoveMetalWork*>(pNone.get()), nullptr);
}

TEST_F(MetalWorkTest, ALoadIsPairedWithTheTrussOfItsDirectionElseTheReversedOneElseTheLast)
{
    vWrite("T1", "Load_Trans", "Mtlw_No", "1");
    vWrite("T1", "Load_Trans", "Mtlw_1", "2001,1,L,800,0,3,3,60");
    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 1);
    auto* pLoad = dynamic_cast<CRMetalLoad*>(a[0]);
    ASSERT_NE(pLoad, nullptr);
    // The load stands at x 1400 and points to the label side 3, to the left
    // of T1 (90 degrees); the trusses that end there come from either side.
    CGPoint o;
    m_pTruss->GetDesignOrigin(o, 1, -1);
    // The offset counts from the design origin, so the origin's x is taken off to put the load at
    // plan x 1400.
    pLoad->m_dOffsetX = 1400.0 - o.x;
    pLoad->m_nLabelSide = 3;
    pLoad->m_strLoadingTruss = "J1";
    // Apart from UP_FAR, these trusses start at the load's place (1400, 0). UP leaves at 90
    // degrees as the load points, DOWN at 270 and SLANT at 45. UP_FAR has the right direction but
    // stands 1600 away.
    enum Kind { UP, DOWN, SLANT, UP_OTHER_NAME, UP_FAR };
    struct Case
    {
        const char* pszName;
        std::vector<Kind> aTrusses;
        int nExpected; // index into aTrusses, -1 for none
    };
    // In the fourth row no J1 has a fitting direction, so the last one that matches by name and
    // place is taken. That is index 1, because the third truss is a J2 and does not count.
    const Case aCases[] = {
        {"the same direction wins over an earlier reversed one", {DOWN, UP}, 1},
        {"the first of the same direction", {UP, UP}, 0},
        {"only the reversed one", {SLANT, DOWN}, 1},
        {"neither direction: the last it belongs to", {SLANT, SLANT, UP_OTHER_NAME}, 1},
        {"another design name or another place: none", {UP_OTHER_NAME, UP_FAR}, -1},
    };
    for (const Case& c : aCases)
    {
        std::vector<CRTruss*> aMade;
        for (Kind k : c.aTrusses)
        {
            const double x = k == UP_FAR ? 3000.0 : 1400.0;
            const CGPoint ptFar = k == DOWN ? CGPoint(x, -3000) : k == SLANT ? CGPoint(x + 2000, 2000) : CGPoint(x, 3000);
            aMade.push_back(pAddLoadTestTruss(m_doc.get(), k == UP_OTHER_NAME ? "J2" : "J1", CGPoint(x, 0), ptFar));
        }
        // The pairing is worked out from the list as it stands, so it has to run again whenever
        // trusses come or go. The trusses of the previous row have been deleted by now.
        m_pTruss->vMapMetalWorkTrusses(m_doc->pGetTrussAr());
        EXPECT_EQ(m_pTruss->pFindMetalWorkTruss(pLoad), c.nExpected < 0 ? nullptr : aMade[size_t(c.nExpected)])
            << c.pszName;
        for (CRTruss* p : aMade)
        {
            // The document's list only lets go of the truss here, which is why it is deleted
            // separately, and after its removal.
            m_doc->pGetTrussAr()->RemoveAt(iFindInArray(*m_doc->pGetTrussAr(), p));
            delete p;
        }
    }
    // The label on the other side turns the load round: the truss met
    // first is now only the reversed candidate.
    pLoad->m_nLabelSide = 1;
    // With label side 1 the load points to 270 degrees. This truss is met first but is now the
    // reversed one, so the later truss pointing down has to replace it.
    pAddLoadTestTruss(m_doc.get(), "J1", CGPoint(1400, 0), CGPoint(1400, 3000));
    CRTruss* pDown = pAddLoadTestTruss(m_doc.get(), "J1", CGPoint(1400, 0), CGPoint(1400, -3000));
    m_pTruss->vMapMetalWorkTrusses(m_doc->pGetTrussAr());
    EXPECT_EQ(m_pTruss->pFindMetalWorkTruss(pLoad), pDown);
}

TEST_F(MetalWorkTest, LabelBoxesAreRegisteredForPickingAndScaleNeverShrinks)
{
    SLabelPicture picture(m_doc.get());
    ASSERT_TRUE(picture.bMade);
    CKapView& view = picture.view;
    CDC& mem = picture.mem;
    // Setting 59 governs the text size. It is large here to give the label a box of clear height;
    // the leader test puts it at 1.
    m_doc->pGetCommon()->vSetReal(59, 100.0);

    CRMetalWorkAr aItems;
    CRMetalLoad load;
    load.m_strName = "H1";
    load.m_dOffsetX = 1000.0;
    load.m_dWidth = 60.0;
    load.m_nLabelSide = 3;
    aItems.Add(&load);
    {
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        load.vDrawPlain(&mem, &context, m_pTruss, aItems);
    }
    const CRPointRecord* pBox = nullptr;
    // Records of draw type 24 are the label boxes, and the loop keeps the last one found. The
    // record holds two opposite corners in no fixed order, which is why the check further down
    // takes the smaller y.
    for (int i = 0; i < view.pointBuffer.nGetCount(); ++i)
        if (view.pointBuffer.pGetRecord(i)->m_nDrawType == 24)
            pBox = view.pointBuffer.pGetRecord(i);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->m_pObject, m_pTruss);
    EXPECT_EQ(pBox->m_nKind, CRPointRecord::PNT_PAIR);
    const CGPoint ptAnchor = load.GetPosition(m_pTruss, -1);
    EXPECT_GT(std::min(pBox->m_pnt1.y, pBox->m_pnt2.y), ptAnchor.y - 1e-6) << "above the anchor, on the positive side";

    double dFull = 0.0, dHalf = 0.0;
    CGPoint aBox[2];
    {
        CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
        ASSERT_TRUE(load.vDrawSymbol(&mem, &context, m_pTruss, aItems, CGPoint(), aBox, dFull));
        // A scale below 1 is drawn as 1, so the height for 0.5 must equal the one measured before.
        load.m_dScale = 0.5;
        ASSERT_TRUE(load.vDrawSymbol(&mem, &context, m_pTruss, aItems, CGPoint(), aBox, dHalf));
        // Flag 37 asks for the ceiling level, and an item of mask 0 belongs to no level. The
        // refused call is given dHalf as well, so the last comparison holds only if that call
        // leaves the height alone.
        load.m_nViewMask = 0;
        view.showMode.vSetFlag(37, 1);
        EXPECT_FALSE(load.vDrawSymbol(&mem, &context, m_pTruss, aItems, CGPoint(), aBox, dHalf))
            << "not shown at ceiling level";
    }
    EXPECT_GT(dFull, 0.0);
    EXPECT_DOUBLE_EQ(dHalf, dFull);

}

// A label dragged further from its place than the leader minimum (setting
// 109) gets a black leader from its place to 100 short of the label's edge
// middle nearest that place; a label dragged no further has none.
TEST_F(MetalWorkTest, ALabelDraggedBeyondTheLeaderMinimumGetsALeaderBackToItsPlace)
{
    vWrite("T1", "Load_Trans", "Mtlw_No", "1");
    vWrite("T1", "Load_Trans", "Mtlw_1", "2001,1,L,800,0,3,3,60");
    vWrite("T1", "Load_Trans", "Sup_No", "1");
    vWrite("T1", "Load_Trans", "SupMR_1", "1001,1,HGR");
    vWrite("T1", "Load_Trans", "Sup_1", "5,3000,0,90,0");
    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 2);
    CRMetalWork* pLoad = a[0];
    CRMetalWork* pSupport = a[1];
    ASSERT_TRUE(pLoad->bIsLoad());
    // Small text, so the whole label and its leader fit the picture.
    m_doc->pGetCommon()->vSetReal(59, 1.0);
    SLabelPicture picture(m_doc.get());
    ASSERT_TRUE(picture.bMade);
    CKapView& view = picture.view;
    CDC& mem = picture.mem;
    // Looks at the pixel and its eight neighbours, which allows for about 10 mm of rounding. All
    // three colour parts must be below 60, so the black leader is found while red labels and the
    // white ground are not.
    auto dark = [&](const CGPoint& p) {
        const POINT q = view.transform.ptToDevice(p);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (const COLORREF c = mem.GetPixel(q.x + dx, q.y + dy);
                    GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60)
                    return true;
        return false;
    };
    // The labels are dragged by 1500. The row with a minimum of exactly 1500 fixes that the
    // distance must be greater than the minimum, not equal to it.
    const struct
    {
        const char* pszName;
        bool bSupport;
        double dMinimum;
        bool bLeader;
    } cases[] = {
        {"a load beyond the minimum", false, 1000.0, true},
        {"a load exactly at the minimum", false, 1500.0, false},
        {"a load within the minimum", false, 2000.0, false},
        {"a support beyond the minimum", true, 1000.0, true},
        {"a support within the minimum", true, 2000.0, false},
    };
    const CGPoint vDrag(0.0, 1500.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CRMetalWork* pItem = c.bSupport ? pSupport : pLoad;
        // A support's labels have handle indexes by side, starting at 0, while a load's single
        // label uses -1.
        const int nSide = c.bSupport ? 0 : -1;
        m_pTruss->pSetMetalWorkPnt(pItem, nSide, vDrag);
        pItem->m_crColour = RGB(255, 0, 0);
        m_doc->pGetCommon()->vSetReal(109, c.dMinimum);
        // A one-sided support's label stands on the negative side, moved by
        // the offset of side 0.
        const CGPoint ptAnchor = pItem->GetPosition(m_pTruss, c.bSupport ? 1 : -1);
        // The view is shifted so that the label's place lands well inside the picture. The drag of
        // 1500 is 150 pixels at this scale and stays within the 400.
        view.transform.ptOrigin = ptAnchor;
        view.transform.ptOffset = POINT {200, -200};
        mem.FillSolidRect(CRect(0, 0, 400, 400), RGB(255, 255, 255));
        CGPoint aBox[2];
        double dHeight = 0.0;
        {
            CRDrawContext context(&mem, &view, CRDrawContext::OUTPUT_SCREEN);
            ASSERT_TRUE(pItem->vDrawSymbol(&mem, &context, m_pTruss, a, CGPoint(), aBox, dHeight));
            pItem->vDrawPlain(&mem, &context, m_pTruss, a);
        }
        // The truss runs along x, so the label stands upright above its
        // place and its lower edge faces the place.
        const CGPoint ptEdge = c.bSupport ? ptAnchor + vDrag + CGPoint(0.0, -2.0)
                                          : CGPoint((aBox[0].x + aBox[1].x) / 2.0, std::min(aBox[0].y, aBox[1].y));
        // For the support the edge lies 1498 from the place and the leader ends at 1398. The
        // points tried are then 0, 699 and about 1258, all on the leader, and 1458, which is 60 mm
        // past its end. That is 6 pixels, more than the one pixel the search reaches.
        const CGPoint ptEnd = ptPolarPnt(ptEdge, 100.0, dGetAngle(ptEdge, ptAnchor));
        EXPECT_EQ(dark(ptAnchor), c.bLeader) << "at the place";
        EXPECT_EQ(dark((ptAnchor + ptEnd) * 0.5), c.bLeader) << "half way";
        EXPECT_EQ(dark(ptAnchor + (ptEnd - ptAnchor) * 0.9), c.bLeader) << "near its end";
        EXPECT_FALSE(dark(ptPolarPnt(ptEdge, 40.0, dGetAngle(ptEdge, ptAnchor)))) << "the gap before the label";
        // Takes the label home, so that the next row starts without an offset.
        m_pTruss->pSetMetalWorkPnt(pItem, nSide, CGPoint());
    }
}

TEST_F(MetalWorkTest, SchedulesCountPiecesPerTrussSideAndProjectQuantity)
{
    pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(0, 1000), CGPoint(6000, 1000));
    vWriteHangerAndLoad();
    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 2);

    const CRZqiData<CRMetalWork>* pTable = m_doc->pGetProjectData()->m_pMetalWorkTable;
    // Two trusses of the mark times two sides of the hanger give 4, and project factor 2 makes it
    // 8.
    for (const auto& [nFactor, nExpected] : {std::pair {1, 4}, std::pair {2, 8}})
    {
        m_doc->pGetCommon()->vSetInt(155, nFactor);
        // Both maps are keyed by the item's id as text. The name kept is the one from the design
        // file, HGR, and not the catalogue name.
        CRMetalWorkCountMap map;
        CMapStringToString names;
        vCountMetalWork(pTable, *m_doc->pGetTrussAr(), map, &names);
        int n = 0;
        EXPECT_TRUE(map.Lookup("1001", n));
        EXPECT_EQ(n, nExpected) << "factor " << nFactor;
        CString strName;
        EXPECT_TRUE(names.Lookup("1001", strName));
        EXPECT_EQ(strName, "HGR");
    }
    m_doc->pGetCommon()->vSetInt(155, 1);

    CStringArray asNames;
    asNames.Add("T1");
    EXPECT_EQ(strMetalWorkScheduleForNames(m_doc.get(), asNames, false), "4 x HGR (Hanger A,B)\n")
        << "the load on no sides counts 0 and is left out";
    // The columns are padded to the widest entry: (Load) is filled up to the 12 characters of
    // (Hanger A,B) plus one blank. The load of 2500 is written as 2.5 kN, and an item with load 0
    // gets no bracket at all.
    const CString strLegend = strMetalWorkScheduleForNames(m_doc.get(), asNames, true);
    EXPECT_EQ(strLegend, "LD  (Load)       \nHGR (Hanger A,B) [2.5 kN]") << "every item in list order; only the last break cut";

    const CRMetalWorkLegendRows rows = GetMetalWorkLegendRowsForNames(m_doc.get(), asNames, 1);
    ASSERT_EQ(rows.size(), 1u) << "no spandrels: no bracket or ceiling strap rows";
    EXPECT_EQ(rows[0].strFirst, "4 x HGR (Hanger A,B)\n");

    // A wall plate strap brace brings the strap the general file names.
    vWrite("general", "Straps", "WallplateStrap", "9002,WPS,66,255");
    // The strap has no catalogue line, so its parentheses stay empty. It is added to the items
    // just for the count, which is why the table must have two items again afterwards.
    m_doc->pGetBraceAr()->Add(new CRBrace(25, CGPoint(0, 0), CGPoint(0, 500)));
    EXPECT_EQ(strMetalWorkScheduleForNames(m_doc.get(), asNames, false), "4 x HGR (Hanger A,B)\n1 x WPS ()\n");
    const CRMetalWorkLegendRows withStrap = GetMetalWorkLegendRowsForNames(m_doc.get(), asNames, 1);
    // An item with a symbol splits its text around it: "1 x ", then symbol 66, then the catalogue
    // name. An item without one, like the hanger, has everything in the first text.
    ASSERT_EQ(withStrap.size(), 2u);
    EXPECT_EQ(withStrap[1].nSymbol, 66);
    EXPECT_EQ(withStrap[1].strFirst, "1 x ");
    EXPECT_EQ(withStrap[1].strSecond, "()\n");
    EXPECT_EQ(a.GetSize(), 2) << "the strap items are gone again";
    CObArray aNoTrusses;
    EXPECT_EQ(strMetalWorkScheduleForTrusses(m_doc.get(), aNoTrusses, false, "  "), "");
    EXPECT_EQ(strMetalWorkSchedule(nullptr, a, aNoTrusses, false, false, ""), "");
}

TEST_F(MetalWorkTest, TheTextEditorInsertsThePlainScheduleAndLegendOfEveryDesignName)
{
    vWriteHangerAndLoad();
    // A strap drawn with a symbol: plain text names it instead.
    vWrite("general", "Straps", "WallplateStrap", "9002,WPS,66,255");
    m_doc->pGetBraceAr()->Add(new CRBrace(25, CGPoint(0, 0), CGPoint(0, 500)));
    aRead();
    bool bFixed = false;
    // One truss with a two-sided hanger gives 2. The lines end in a carriage return and line feed
    // here, unlike the schedule functions, which use a line feed alone.
    EXPECT_EQ(strTextDlgTable(33100, bFixed), "2 x HGR (Hanger A,B)\r\n1 x WPS ()\r\n");
    EXPECT_TRUE(bFixed);
    // The legend lists every item, counted or not, by its own name.
    EXPECT_EQ(strTextDlgTable(33186, bFixed),
              "LD  (Load)       \r\nHGR (Hanger A,B) [2.5 kN]\r\nWPS ()" + CString(' ', 11));
}

TEST_F(MetalWorkTest, TextExportWritesTheCatalogueNameKindAndAttachPointOnlyDuringAnExport)
{
    vWrite("general", "MetalWork", "1001", "x, y, Hanger A<;>B, 2500");
    vWrite("T1", "Load_Trans", "Sup_No", "1");
    vWrite("T1", "Load_Trans", "SupMR_1", "1001,2,HGR");
    vWrite("T1", "Load_Trans", "Sup_1", "5,1000,0,90,0");
    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 1);
    // No archive is set yet, so the call must do nothing. The same call is repeated after
    // vSceneClearArchive, and one single block in the result proves that both stayed silent.
    a[0]->vWriteToDesign(m_pTruss, nullptr);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        vSceneSetArchive(&ar, nullptr);
        a[0]->vWriteToDesign(m_pTruss, nullptr);
        vSceneClearArchive();
        a[0]->vWriteToDesign(m_pTruss, nullptr);
        // Closing the archive flushes its buffer into the file. Until then the length read below
        // could be too short.
        ar.Close();
    }
    const CGPoint p = a[0]->GetAttachPnt(m_pTruss, nullptr);
    CString strExpected;
    strExpected.Format("$MetalWork Hanger A,B\nType 1\nPosition %0.2f %0.2f %0.2f\n\n", p.x, p.y, p.z);
    // The length is taken before Detach, which hands the buffer to the caller and leaves the file
    // empty. The buffer has no terminating zero, so the string needs the length, and it must be
    // freed here.
    const ULONGLONG n = file.GetLength();
    BYTE* pBytes = file.Detach();
    const CString strWritten(reinterpret_cast<const char*>(pBytes), (int)n);
    free(pBytes);
    EXPECT_EQ(strWritten, strExpected);
}

TEST_F(MetalWorkTest, TheTrussBlockOfTheTextExportCarriesItsOwnHardwareButNotItsLoads)
{
    vWrite("general", "MetalWork", "1001", "x, y, Hanger A<;>B, 2500");
    vWrite("T1", "Load_Trans", "Mtlw_No", "1");
    // This load has two sides and would count in a schedule. It still has to stay out of the
    // truss's block, because being a load is what decides and not its number of sides.
    vWrite("T1", "Load_Trans", "Mtlw_1", "6001,2,L1,800,100");
    vWrite("T1", "Load_Trans", "Sup_No", "1");
    vWrite("T1", "Load_Trans", "SupMR_1", "1001,2,HGR");
    vWrite("T1", "Load_Trans", "Sup_1", "5,1000,0,90,0");
    CRMetalWorkAr& a = aRead();
    ASSERT_EQ(a.GetSize(), 2);
    CRShowMode show;
    CRRenderer renderer(nullptr, &show);
    const std::string str =
        strSceneText(renderer, true, [&] { m_pTruss->vWriteSceneHeader(&renderer, m_doc.get(), false); });
    const size_t nHeaderEnd = str.find("\n\n");
    // The search for a second entry starts one character after the hanger's, so it finds any other
    // hardware behind it, whatever its name.
    const size_t nHanger = str.find("$MetalWork Hanger A,B\nType 1\n");
    ASSERT_NE(nHanger, std::string::npos) << str;
    EXPECT_LT(nHeaderEnd, nHanger) << "after the header's empty line:\n" << str;
    EXPECT_EQ(str.find("$MetalWork", nHanger + 1), std::string::npos) << "the load it receives is no hardware:\n" << str;
}

TEST_F(MetalWorkTest, DraggingTheMarkStoresItsOffsetAndSnapsBackNearHome)
{
    CRMoveTrussmark move(m_pTruss);
    EXPECT_EQ(move.pGetObject(), m_pTruss);
    move.vMove(CGPoint(0, 300));
    CGPoint o;
    // vMove takes the whole way from where the drag began, not a step. After 300 a call with 49
    // means 49 from home, not 349, and so the mark snaps back.
    EXPECT_NEAR(m_pTruss->GetMarkOffset(o).y, 300.0, 1e-6);
    move.vMove(CGPoint(0, 49));
    EXPECT_NEAR(m_pTruss->GetMarkOffset(o).dLength2D(), 0.0, 1e-9) << "within 49 it goes home";
    move.vMove(CGPoint(100, 0));
    move.vRestore();
    EXPECT_NEAR(m_pTruss->GetMarkOffset(o).dLength2D(), 0.0, 1e-9);
}

// A project whose trusses of one mark disagree on the chamfer-edited flag
// comes out of the opening with the flag on all of them.
TEST_F(MetalWorkTest, OpeningAProjectUnifiesTheTrussesOfAMark)
{
    // Only the second truss gets the flag, so the first can have it after the opening only by
    // taking it over from a truss of the same mark.
    CRTruss* pSecond = pAddLoadTestTruss(m_doc.get(), "T1", CGPoint(0, 2000), CGPoint(6000, 2000));
    pSecond->vSetChamferEdited();
    ASSERT_FALSE(m_pTruss->bChamferEdited());
    m_doc->vAfterOpen();
    EXPECT_TRUE(m_pTruss->bChamferEdited());
}

// The main trusses take their origin with their design name's tables; a
// truss of the basic list has only its own design file to say it.
TEST_F(MetalWorkTest, OpeningAProjectReadsEveryTrussesOriginFromItsDesignFile)
{
    // Made by hand because the helper would put it in the main list. Mark and design name are both
    // set, and the design name leads to the file B1 checked below.
    auto* pBasic = new CRTruss;
    pBasic->m_Pnt[1] = CGPoint(6000, 4000);
    pBasic->m_strMark = pBasic->m_strDesignName = "B1";
    m_doc->pGetBasicTrussAr()->Add(pBasic);
    for (const char* pszName : {"T1", "B1"})
        vWrite(pszName, "Geo_ZOL", "Origin", "1");
    ASSERT_EQ(pBasic->GetDesignFileName(m_doc.get()), strFile("B1"));

    m_doc->vAfterOpen();

    EXPECT_EQ(m_pTruss->m_nOriginMode, 1);
    EXPECT_EQ(pBasic->m_nOriginMode, 1) << "the basic list's truss read its design file too";
}

// A template is no job: its opening takes no text links from a design
// file and leaves its trusses' splice-pin values as the template has them.
TEST_F(MetalWorkTest, OpeningATemplateTakesNoTextLinksAndKeepsItsTrussesSplicePins)
{
    // Both rounds share one document and one folder, so the path, the link entries, the texts and
    // the truss value are set anew in each round. The file extension is all that makes the second
    // round a template.
    for (const bool bTemplate : {false, true})
    {
        SCOPED_TRACE(bTemplate ? "template" : "project");
        m_doc->SetPathName(bTemplate ? "D:\\jobs\\house\\house.kqt" : "D:\\jobs\\house\\house.kqp", FALSE);
        vWrite("general", "Text_Link", "Active", "2");
        vWrite("general", "Text_Link", "Text2", "Smith & Sons");
        m_doc->m_asString.RemoveAll();
        m_pTruss->m_nSetting212 = 9999;

        m_doc->vAfterOpen();

        // A project that has taken its links writes 0 to Active, so the next opening does not take
        // them again. For the template the entry must stay as it was.
        EXPECT_EQ(strGetProfileString("Text_Link", "Active", "", strFile("general")), bTemplate ? "2" : "0");
        EXPECT_EQ(m_doc->m_asString.GetSize() > 1 && m_doc->m_asString[1] == "Smith & Sons", !bTemplate);
        EXPECT_EQ(m_pTruss->m_nSetting212, bTemplate ? 9999 : 0) << "no design code has splice-pin type 9999";
    }
}

TEST_F(MetalWorkTest, OpeningAProjectReadsEveryDesignNameAndTheLinkedJobTexts)
{
    pAddLoadTestTruss(m_doc.get(), "T2", CGPoint(0, 2000), CGPoint(6000, 2000));
    for (const char* pszName : {"T1", "T2"})
    {
        vWrite(pszName, "Load_Trans", "Mtlw_No", "1");
        vWrite(pszName, "Load_Trans", "Mtlw_1", "2001,1,L,800,0");
    }
    // The first number names the text to read, and the listed numbers are the places it goes to.
    // Text2 therefore lands in places 2 and 9, which are indexes 1 and 8, and the entry Text9 is
    // ignored.
    vWrite("general", "Text_Link", "Active", "2, 9, 0");
    vWrite("general", "Text_Link", "Text2", "Smith & Sons");
    vWrite("general", "Text_Link", "Text9", "never read");
    m_doc->eDesignCode = 11;
    // The answer must be waiting before the opening runs, as the notice appears during it. Code 11
    // is then replaced by 12.
    CKvTestDriver::AnswerMessageBox("no longer supported", IDOK);

    m_doc->vAfterOpen();

    for (const char* pszName : {"T1", "T2"})
    {
        const CRMetalWorkAr* p = m_doc->pFindMetalWork(pszName);
        ASSERT_NE(p, nullptr) << pszName;
        EXPECT_EQ(p->GetSize(), 1) << pszName;
    }
    ASSERT_GE(m_doc->m_asString.GetSize(), 14);
    EXPECT_EQ(m_doc->m_asString[1], "Smith & Sons");
    EXPECT_EQ(m_doc->m_asString[8], "Smith & Sons");
    EXPECT_TRUE(m_doc->m_asString[0].IsEmpty());
    EXPECT_EQ(strGetProfileString("Text_Link", "Active", "", strFile("general")), "0");
    EXPECT_EQ(m_doc->nGetCommonInt(191), 1);
    EXPECT_EQ(m_doc->eDesignCode, 12);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find("has been changed into code"), -1);
}

// A quiet command text, a test run or a folder batch has nobody to read the
// notice: the project takes the new code without it, and the run goes on.
TEST_F(MetalWorkTest, ARunNobodyWatchesTakesTheNewCodeWithoutTheNotice)
{
    // The first function is run under each kind of unattended run and the second checks its
    // result. Code 11 is set inside the first because a finished run leaves 12 behind, and the
    // next would have nothing to change.
    vForEachUnattendedRun(
        [&] {
            m_doc->eDesignCode = 11;
            m_doc->vAfterOpen();
        },
        [&] {
            EXPECT_EQ(m_doc->eDesignCode, 12);
            EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        });
}
