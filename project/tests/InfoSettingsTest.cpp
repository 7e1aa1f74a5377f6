// The information about the object under the pointer: what each kind shows,
// the items kept in the INI in both of their stored forms, and the settings
// dialog handing its ticks back.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "bracing/RBrace.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "loads/RHoistLoadLine.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "trussdata/RBasicTruss.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "printing/NumberText.h"
#include "project/RInfoSettings.h"
#include "project/RInfoSettingsDlg.h"
#include "truss/Truss.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace
{
class InfoSettingsTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Uninstall();
        RuntimeDrivesTest::TearDown();
    }
    std::filesystem::path AppIni() const { return m_root / "drives" / "c" / "settings" / "KapViewer.ini"; }
};

TEST_F(InfoSettingsTest, AWallShowsItsTypeAndOneHeightUnlessItsEndsDiffer)
{
    CKapDoc doc;
    CRWallType type;
    type.m_strName = "Outer 300";
    const struct
    {
        double dEnd;
        const char* pszText;
    } aCases[] = {{2400.0, "Outer 300, Z: 2400"}, {2450.0, "Outer 300, Z: 2400/2450"}, {2400.05, "Outer 300, Z: 2400"}};
    for (const auto& c : aCases)
    {
        CRWall wall;
        wall.vSetDefaults();
        wall.pWallType = &type;
        wall.vSetZ(0, CRWall::LEVEL_UPPER, 2400.0);
        wall.vSetZ(1, CRWall::LEVEL_UPPER, c.dEnd);
        CRInfoSettings settings;
        CString strText;
        settings.vGetInfoText(&wall, 2, strText);
        EXPECT_STREQ(strText, c.pszText) << c.dEnd;
    }
}

TEST_F(InfoSettingsTest, AnObjectWithoutInformationAddsNothing)
{
    CRInfoSettings settings;
    CRWall wall;
    CString strText = "kept";
    settings.vGetInfoText(&wall, 7, strText);
    EXPECT_STREQ(strText, "kept");
    settings.vGetInfoText(nullptr, 2, strText);
    EXPECT_STREQ(strText, "kept");
}

TEST_F(InfoSettingsTest, ATrussWithoutDesignFileShowsItsMarkQuantityAndCatalogueType)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRTruss truss(&doc, 0);
    truss.m_strMark = "T7";
    truss.m_nDesignState = 0;
    CRInfoSettings settings;
    for (int i = 0; i < CRInfoSettings::nItemCount(CRInfoSettings::KIND_TRUSS); ++i)
        settings.vSetShow(CRInfoSettings::KIND_TRUSS, i, i == 1 || i == 2);
    CString strText;
    settings.vGetInfoText(&truss, 4, strText);
    const CString strType = doc.pGetFormats()->GetTypeName(truss.m_Type.m_nFamily, truss.m_Type.m_nVariant);
    EXPECT_STREQ(strText, strType.IsEmpty() ? CString("T7") : "T7, " + strType) << "the catalogue names the type";
    EXPECT_STREQ(settings.strItemText(&truss, CRInfoSettings::KIND_TRUSS, 10), "") << "design failure says nothing here";
    vSetForcedDoc(nullptr);
}

TEST_F(InfoSettingsTest, TheStoredPairsOverrideOnlyTheItemsTheyName)
{
    WriteHostFile(AppIni(), "[InfoSettings]\r\nTruss=0:0,1:1,5:1,99:1,bad\r\n");
    CRInfoSettings defaults;
    CRInfoSettings settings;
    settings.vLoad();
    EXPECT_FALSE(settings.bGetShow(CRInfoSettings::KIND_TRUSS, 0));
    EXPECT_TRUE(settings.bGetShow(CRInfoSettings::KIND_TRUSS, 1));
    EXPECT_TRUE(settings.bGetShow(CRInfoSettings::KIND_TRUSS, 5));
    for (int i : {2, 3, 4, 6, 7, 8, 12, 13, 17})
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_TRUSS, i), defaults.bGetShow(CRInfoSettings::KIND_TRUSS, i))
            << i;
}

TEST_F(InfoSettingsTest, TheOlderListHidesTheFirstItemsAndTheNextSaveReplacesIt)
{
    WriteHostFile(AppIni(), "[InfoSettings]\r\nTrussShow=1,5\r\nWall=0:1,1:0\r\n");
    CRInfoSettings defaults;
    CRInfoSettings settings;
    settings.vLoad();
    for (int i = 0; i <= 12; ++i)
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_TRUSS, i), i == 1 || i == 5) << i;
    for (int i = 13; i <= 18; ++i)
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_TRUSS, i), defaults.bGetShow(CRInfoSettings::KIND_TRUSS, i))
            << i;
    EXPECT_FALSE(settings.bGetShow(CRInfoSettings::KIND_WALL, 1));
    settings.vSave();
    const std::string strIni = ReadHostFile(AppIni());
    EXPECT_EQ(strIni.find("TrussShow"), std::string::npos);
    EXPECT_NE(strIni.find("Truss=0:0,1:1,2:0,3:0,4:0,5:1,6:0,7:0,8:0,9:0,10:0,11:0,12:0,13:1,"), std::string::npos)
        << strIni;
    EXPECT_NE(strIni.find("Wall=0:1,1:0\r\n"), std::string::npos) << strIni;
    EXPECT_NE(strIni.find("Roof=0:1,1:1,2:1,3:1,4:1,5:1\r\n"), std::string::npos) << strIni;
}

TEST_F(InfoSettingsTest, TheDialogListsTheOfferedItemsAndOkTakesTheTicksAndTheSize)
{
    CRInfoSettings settings;
    int nSize = 40;
    const bool bWallTypeBefore = settings.bGetShow(CRInfoSettings::KIND_WALL, 0);
    int nRows = 0;
    for (int nResult : {IDCANCEL, IDOK})
    {
        CKvTestDriver::AnswerDialog(CRInfoSettingsDlg::IDD, [&](CKvDialogScript& s) {
            auto* pDlg = dynamic_cast<CRInfoSettingsDlg*>(s.GetDialog());
            ASSERT_NE(pDlg, nullptr);
            nRows = pDlg->m_tree.GetItemCount();
            CSuperGridCtrl::CTreeItem* pRow = pDlg->m_tree.pFindRow(CRInfoSettings::KIND_WALL, 0);
            ASSERT_NE(pRow, nullptr);
            ASSERT_GE(pRow->nRow, 0);
            pDlg->m_tree.SetCheck(pRow->nRow, !bWallTypeBefore);
            EXPECT_EQ(pDlg->m_tree.pFindRow(CRInfoSettings::KIND_TRUSS, 10), nullptr) << "not offered";
            static_cast<CSliderCtrl*>(pDlg->GetDlgItem(CRInfoSettingsDlg::IDC_SIZE))->SetPos(75);
            if (nResult == IDOK)
                s.Ok();
            else
                s.Cancel();
        });
        CRInfoSettingsDlg dlg(settings, nSize);
        EXPECT_EQ(dlg.DoModal(), nResult);
        EXPECT_EQ(settings.bGetShow(CRInfoSettings::KIND_WALL, 0), nResult == IDOK ? !bWallTypeBefore : bWallTypeBefore);
        EXPECT_EQ(nSize, nResult == IDOK ? 75 : 40);
    }
    // The root, three groups with 14 + 2 + 6 items, bracing and load lines.
    EXPECT_EQ(nRows, 1 + 3 + 14 + 2 + 6 + 2);
}
// One item shown at a time: the text each truss item gives for what the
// truss holds, and nothing where it has nothing to say.
TEST_F(InfoSettingsTest, EachTrussItemSaysWhatTheTrussHolds)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    auto textOf = [](CRTruss& truss, int nItem) {
        CRInfoSettings settings;
        for (int i = 0; i < CRInfoSettings::nItemCount(CRInfoSettings::KIND_TRUSS); ++i)
            settings.vSetShow(CRInfoSettings::KIND_TRUSS, i, i == nItem);
        CString strText;
        settings.vGetInfoText(&truss, 4, strText);
        return strText;
    };
    auto depths = [](CRTruss& t, int nTop, int nTopSecond, int nBottom) {
        t.m_Dimensions.vRemoveAll();
        t.m_Dimensions.vAddEntry(0, 1, nTop, "C24", 0, 0, "");
        t.m_Dimensions.vAddEntry(1, 3, nTopSecond, "C24", 0, 0, "");
        t.m_Dimensions.vAddEntry(2, 2, nBottom, "C24", 0, 0, "");
    };
    auto upperEdge = [](short nFamily, double a, double b) {
        return [=](CRTruss& t) {
            t.m_Type.m_nFamily = nFamily;
            t.m_dEndHeight[0] = a;
            t.m_dEndHeight[1] = b;
        };
    };
    const struct
    {
        const char* pszName;
        int nItem;
        std::function<void(CRTruss&)> fnSetUp;
        const char* pszText;
    } aCases[] = {
        {"thickness", 6, [](CRTruss& t) { t.m_dWidth = 47.5; }, "47.5 mm"},
        {"top chord depths in kind order", 7, [&](CRTruss& t) { depths(t, 220, 195, 145); }, "T/C: 220/195/145 mm"},
        {"repeated and zero depths dropped", 7, [&](CRTruss& t) { depths(t, 0, 170, 170); }, "T/C: 170 mm"},
        {"no depth at all", 7, [&](CRTruss& t) { depths(t, 0, 0, 0); }, ""},
        {"spacing", 8, [](CRTruss& t) { t.vSetLoadCC(600.0); }, "Spacing: 600 mm"},
        {"beam with two heights", 11, upperEdge(2, 2400.0, 2450.25), "Z: 2400/2450.3"},
        {"beam with one height", 11, upperEdge(10, 2400.0, 2400.05), "Z: 2400"},
        {"a column shows its first height only", 11, upperEdge(1, 2400.0, 3000.0), "Z: 2400"},
        {"no upper edge for a roof truss", 11, [](CRTruss& t) { t.m_Type.m_nFamily = 0; }, ""},
        {"intermediate joist", 13, [](CRTruss& t) { t.m_dIntJoist = 1.234; }, "Int.jst: 1.23"},
        {"intermediate joist near nothing", 13, [](CRTruss& t) { t.m_dIntJoist = 0.04; }, ""},
    };
    for (const auto& c : aCases)
    {
        CRTruss truss(&doc, 0);
        truss.m_strMark = "T1";
        c.fnSetUp(truss);
        EXPECT_STREQ(textOf(truss, c.nItem), c.pszText) << c.pszName;
    }

    // The production set is shown only while the project uses sets; a
    // list-only truss lists the sets it has pieces in.
    CRTruss truss(&doc, 0);
    truss.m_nProductionSet = 3;
    doc.vSetCommonInt(254, 0);
    EXPECT_STREQ(textOf(truss, 16), "");
    doc.vSetCommonInt(254, 1);
    EXPECT_STREQ(textOf(truss, 16), "Set 3");
    doc.vSetCommonInt(255, 3);
    CRBasicTruss listed(&doc, 0);
    listed.vSetSetQuantity(1, 2);
    listed.vSetSetQuantity(3, 1);
    EXPECT_STREQ(textOf(listed, 16), "Set 1 (2 pcs), 3 (1 pcs)");
    vSetForcedDoc(nullptr);
}

TEST_F(InfoSettingsTest, BracingLoadLinesAndDeckingTellTheirOwnParts)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRInfoSettings settings;

    CRBrace brace(0, CGPoint(0, 0, 0), CGPoint(3000, 4000, 0));
    brace.vSetSize(22, 97.5);
    CString strBrace;
    settings.vGetInfoText(&brace, 11, strBrace);
    const CString strName = brace.strGetName() + " (Longitudinal), 5000 mm";
    EXPECT_EQ(strBrace.Left(strName.GetLength()), strName) << strBrace;
    EXPECT_EQ(strBrace.Right(9), CString(", 22x97.5")) << strBrace;

    // The stationary part shows the line's load at its two ends, the
    // moving part the hoist's two values and the factor.
    CRHoistLoadLine line(&doc, CGPoint(0, 0, 0), CGPoint(5000, 0, 0));
    line.m_strMark = "H1";
    line.m_nLevel = CRHoistLoadLine::LEVEL_RAFTER;
    // The cases carry the names of the design code's load cases.
    CRHoistInfo dead("Dead load", 1), snow("Snow", 2);
    dead.vSetValue(0, 1500.0);
    dead.vSetValue(1, 2500.0);
    snow.vSetValue(0, 9000.0);
    snow.vSetValue(1, 9000.0);
    {
        CArray<CRHoistInfo*, CRHoistInfo*> aCases;
        aCases.Add(&dead);
        aCases.Add(&snow);
        line.vSetCases(aCases);
    }
    line.m_Load.m_dDead = 400.0;
    line.m_Load.m_dLive = 500.0;
    line.m_dShareFactor = 1.25;
    const struct
    {
        short nType;
        double dSecondEnd;
        const char* pszText;
    } aLines[] = {
        {CRHoistLoadLine::TYPE_STATIONARY, 2500.0, "H1, Rafter, Stationary: 1.5/2.5 kN/m"},
        {CRHoistLoadLine::TYPE_STATIONARY, 1500.0, "H1, Rafter, Stationary: 1.5 kN/m"},
        {CRHoistLoadLine::TYPE_MOVING, 1500.0, "H1, Rafter, Moving: 0.4+0.5 kNx1.25"},
        {CRHoistLoadLine::TYPE_BOTH, 2500.0, "H1, Rafter, Stationary: 1.5/2.5 kN/m, Moving: 0.4+0.5 kNx1.25"},
    };
    for (const auto& c : aLines)
    {
        line.m_nType = c.nType;
        line.pGetCase(0)->vSetValue(1, c.dSecondEnd);
        CString strText;
        settings.vGetInfoText(&line, 16, strText);
        EXPECT_STREQ(strText, c.pszText) << c.nType;
    }

    // A decking sheet speaks for its whole area: every sheet of it counts.
    auto* pBoundary = new CRDeckingBoundary();
    for (int i = 0; i < 2; ++i)
    {
        auto* pSheet = new CRDeckingComponent();
        pSheet->m_aPnts.Add(CGPoint(i * 2400.0, 0, 0));
        pSheet->m_aPnts.Add(CGPoint(i * 2400.0 + 2400.0, 0, 0));
        pSheet->m_aPnts.Add(CGPoint(i * 2400.0 + 2400.0, 1200.0, 0));
        pSheet->m_aPnts.Add(CGPoint(i * 2400.0, 1200.0, 0));
        pSheet->vSetOwner(pBoundary);
        pBoundary->m_arComponents.Add(pSheet);
    }
    for (int nType : {92, 94})
    {
        CObject* pObject = nType == 92 ? static_cast<CObject*>(pBoundary) : pBoundary->m_arComponents.GetAt(1);
        CString strText;
        settings.vGetInfoText(pObject, nType, strText);
        EXPECT_STREQ(strText, "Area: 5.8m\xB2, Number of components: 2") << nType;
    }
    CRDeckingComponent loose;
    CString strLoose;
    settings.vGetInfoText(&loose, 94, strLoose);
    EXPECT_STREQ(strLoose, "") << "a sheet of no area says nothing";
    // The area does not own its sheets: whoever made them frees them.
    for (INT_PTR i = 0; i < pBoundary->m_arComponents.GetSize(); ++i)
        delete pBoundary->m_arComponents.pGetAt(i);
    pBoundary->m_arComponents.RemoveAll();
    delete pBoundary;
    vSetForcedDoc(nullptr);
}
// A roof plane over x 0 to 10000 whose base line lies on y = 0 at the
// height given, rising towards +y; its outline runs from y0 to y1, each
// corner at the plane's height.
CRRoofSurface* pAddRisingPlane(CKapDoc& doc, double dPitch, double dBase, double y0, double y1)
{
    auto* pPlane = new CRRoofPlane;
    auto* pSurface = new CRRoofSurface(pPlane, &doc);
    pPlane->vTakeSurface(pSurface);
    pSurface->m_dPlaneAngle = dPitch;
    pSurface->m_Base1Pnt = CGPoint(0, 0);
    pSurface->m_Base2Pnt = CGPoint(10000, 0);
    pSurface->m_nBase2 = 1;
    pSurface->m_dHeightBase1 = pSurface->m_dHeightBase2 = dBase;
    for (const CGPoint& p : {CGPoint(0, y0), CGPoint(10000, y0), CGPoint(10000, y1), CGPoint(0, y1)})
    {
        CGPoint q = p;
        pSurface->GetSurfacePnt(q);
        pSurface->pGetPolygon().Add(q);
    }
    pSurface->vSyncLinesToPolygon();
    doc.pGetRoofPlaneAr()->Add(pPlane);
    return pSurface;
}

// A wall along x at y whose inside face is its reference line, the body
// beyond it, with its top at the height given.
CRWall* pAddOuterWall(CKapDoc& doc, CRWallType* pType, double y, double dTop)
{
    auto* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->pWallType = pType;
    pWall->nRef = 1;
    pWall->nDir = 2;
    pWall->PntStart = CGPoint(0, y);
    pWall->PntEnd = CGPoint(10000, y);
    for (short n = 0; n < 2; ++n)
    {
        pWall->vSetZ(n, CRWall::LEVEL_LOWER, 0.0);
        pWall->vSetZ(n, CRWall::LEVEL_UPPER, dTop);
    }
    pWall->vAdd(&doc);
    return pWall;
}

// A rafter whose foot reaches past the wall under a roof plane rising away
// from it: the foot's cantilever is its plan distance to the wall less the
// run the plane needs from the wall plate down to the foot (and the run of
// the rafter's depth); the top end, under a plane rising towards it, has
// none, so one value is shown. Two storeys: a wall of the floor below (layer
// 1) nearer the foot and a roof plane of that floor, first in the list, over
// it give its cantilever only while storeys work together (setting 164) or
// roof planes of all layers count (setting 161).
TEST_F(InfoSettingsTest, TheCantileverOfTheEndUnderARisingPlane)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    const double dPitch = 30.0, dBase = 2400.0, dWallTop = 2300.0;
    CRRoofSurface* pSurface = pAddRisingPlane(doc, dPitch, dBase, -600, 4000);
    CGPoint ptProbe(5000, 1000, 0);
    pSurface->GetSurfacePnt(ptProbe);
    ASSERT_NEAR(ptProbe.z, dBase + 1000 * std::tan(dPitch * M_PI / 180), 0.01) << "the plane rises away from y = 0";
    CRRoofSurface* pBelowSurface = pAddRisingPlane(doc, 45.0, 1000.0, -600, 4000);
    pBelowSurface->m_pMyParent->vSetLayer(1);
    CRRoofPlaneAr& aPlanes = *doc.pGetRoofPlaneAr();
    aPlanes.RemoveAt(aPlanes.GetSize() - 1);
    aPlanes.InsertAt(0, pBelowSurface->m_pMyParent);

    auto* pType = new CRWallType;
    pType->m_strName = "Outer";
    CArray<double, double> aLayers;
    aLayers.Add(20.0);
    aLayers.Add(100.0);
    pType->vSetGeometry(300.0, aLayers, CRWallType::KIND_OUTER);
    doc.pGetWallTypeAr()->Add(pType);
    CRWall* pWall = pAddOuterWall(doc, pType, 0.0, dWallTop);
    CRWall* pBelowWall = pAddOuterWall(doc, pType, -200.0, 1000.0);
    pBelowWall->vSetLayer(1);

    CRTruss truss(&doc, 0);
    truss.m_Pnt[0] = CGPoint(5000, -400, 0);
    truss.m_Pnt[1] = CGPoint(5000, 3000, 0);
    const double dDepth = 100.0;
    truss.m_Dimensions.vRemoveAll();
    truss.m_Dimensions.vAddEntry(0, 1, int(dDepth), "C24", 0, 0, "");
    ASSERT_GT(truss.dGetLength(), 3000.0);
    CRInfoSettings settings;

    const double p = dPitch * M_PI / 180;
    const double zFoot = dBase - 400 * std::tan(p);
    const double dExpected = 400 - (dWallTop - zFoot) / std::tan(p) - dDepth / std::sin(p);
    CString strValue;
    vFormatDouble(dExpected, strValue, 1, 0);
    const struct
    {
        const char* pszName;
        int nStoreysTogether, nPlanesTogether;
        bool bOwn;
    } aCases[] = {
        {"storeys and planes apart", 0, 0, true},
        {"storeys together", 1, 0, false},
        {"planes together", 0, 1, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        doc.vSetCommonInt(164, c.nStoreysTogether);
        doc.vSetCommonInt(161, c.nPlanesTogether);
        const CString strText = settings.strItemText(&truss, CRInfoSettings::KIND_TRUSS, 12);
        EXPECT_EQ(strText == "Cantilever: " + strValue + " mm", c.bOwn) << (LPCTSTR)strText << " against " << dExpected;
    }

    doc.pGetWallAr()->RemoveAll();
    delete pWall;
    delete pBelowWall;
    vSetForcedDoc(nullptr);
}
// The roof-surface items: pitch, base heights (one unless they differ),
// the ridge as the outline's highest point, the outline's area in square
// metres and the area it leaves uncovered by other planes.
TEST_F(InfoSettingsTest, ARoofSurfaceShowsItsPitchHeightsAndAreas)
{
    CKapDoc doc;
    vSetForcedDoc(&doc);
    CRRoofSurface* pSurface = pAddRisingPlane(doc, 22.5, 2400.0, 0, 4600);
    CString strRidge, strArea;
    vFormatDouble(2400.0 + 4600.0 * std::tan(22.5 * M_PI / 180), strRidge, 2, 0);
    // The area on the slope, in square metres.
    vFormatDouble(10.0 * 4.6 / std::cos(22.5 * M_PI / 180), strArea, 2, 0);
    auto item = [&](int nItem) { return CRInfoSettings().strItemText(pSurface, CRInfoSettings::KIND_ROOF, nItem); };
    EXPECT_STREQ(item(0), "22.5\xB0");
    EXPECT_STREQ(item(1), "Z: 2400");
    EXPECT_STREQ(item(2), "Ridge: " + strRidge);
    EXPECT_STREQ(item(4), "Area: " + strArea);
    EXPECT_STREQ(item(5), "Red. area: " + strArea) << "no other plane covers it";
    pSurface->m_dHeightBase2 = 2400.0004;
    EXPECT_STREQ(item(1), "Z: 2400");
    pSurface->m_dHeightBase2 = 2412.5;
    EXPECT_STREQ(item(1), "Z: 2400/2412.5");
    vSetForcedDoc(nullptr);
}
} // namespace
