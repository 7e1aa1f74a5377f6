// Decking sheets: their outline and real size, what an owner fixes, their
// stored form by format, the edges nothing carries, and their marks.
#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"
#include "runtime/tests/DriverTestSupport.h"
#include "floor/DeckingBoundaryDlg.h"
#include "floor/RDeckingBoundary.h"
#include "floor/RDeckingComponent.h"
#include "floor/RDeckingComponentNames.h"
#include "app/KapApp.h"
#include "app/KapAppHooks.h"
#include "view3d/RRenderer.h"
#include "view3d/tests/GLRecorder.h"
#include "view3d/tests/SceneText.h"
#include "view3d/RSceneExport.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "project/RCommon.h"
#include "trussdata/RFormats.h"
#include "walls/ROpening.h"
#include "walls/tests/RWallTestSupport.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

namespace
{
class DeckingSheetTest : public WallDocTest
{
protected:
    // Walls and members give their outlines as the program's start links them.
    void SetUp() override
    {
        WallDocTest::SetUp();
        vInstallProgramHooks();
    }
    // A free sheet added to the project; the project owns it.
    CRDeckingComponent* pAddSheet(double x, double y, double dWidth, double dLength, double dAngle = 0.0)
    {
        m_doc.pGetDefaultDeckingComponent()->m_dWidth = dWidth;
        m_doc.pGetDefaultDeckingComponent()->m_dLength = dLength;
        auto* pSheet = new CRDeckingComponent(CGPoint(x, y, 0.0), dAngle);
        m_doc.vAddDeckingComponent(pSheet);
        return pSheet;
    }
    void TearDown() override
    {
        CKapDoc::vDeleteAll(*m_doc.pGetDeckingComponentAr());
        WallDocTest::TearDown();
    }
};

// Cuts a sheet to a narrower width along its own x axis.
void vCutWidth(CRDeckingComponent& sheet, double dWidth)
{
    for (INT_PTR i = 0; i < sheet.m_aPnts.GetSize(); ++i)
        if (sheet.m_aPnts[i].x > sheet.m_ptPosition.x + dWidth)
            sheet.m_aPnts[i].x = sheet.m_ptPosition.x + dWidth;
}
} // namespace

// Turning or mirroring a sheet turns its position with it, and its angle
// becomes the direction of its first outline edge, 0 to below 360.
TEST_F(DeckingSheetTest, ATurnedOrMirroredSheetTakesTheDirectionOfItsFirstEdgeAsItsAngle)
{
    CRDeckingComponent* pTurned = pAddSheet(1000.0, 0.0, 2400.0, 600.0, 0.0);
    pTurned->vRotate(CGPoint(0.0, 0.0), -90.0);
    ExpectNear2D(pTurned->m_ptPosition, 0.0, -1000.0, "the position turns too");
    EXPECT_NEAR(pTurned->dGetAngle(), 270.0, 1e-9);
    CRDeckingComponent* pMirrored = pAddSheet(1000.0, 500.0, 2400.0, 600.0, 30.0);
    pMirrored->vMirror(CGPoint(0.0, 0.0), 0.0);
    ExpectNear2D(pMirrored->m_ptPosition, 1000.0, -500.0, "the position mirrors too");
    EXPECT_NEAR(pMirrored->dGetAngle(), 330.0, 1e-9);
}

// A pasted copy of a sheet is free and keeps the sheet's place, sizes,
// outline, name, label and layer, but not its type, style or grid place.
TEST_F(DeckingSheetTest, ACopiedSheetIsFreeAndLeavesTypeStyleAndGridAtTheirDefaults)
{
    CRDeckingComponent* pSheet = pAddSheet(100.0, 200.0, 2400.0, 600.0, 30.0);
    pSheet->vSetPitch(12.0);
    pSheet->m_strName = "S7";
    pSheet->m_nLabelAlignH = 2;
    pSheet->m_nLabelAlignV = 1;
    pSheet->m_dLabelHeight = 120.0;
    pSheet->m_crLabel = RGB(1, 2, 3);
    pSheet->m_bOwnLabelColour = 1;
    pSheet->vSetLayer(3);
    CRDeckingBoundary area;
    pSheet->vSetOwner(&area);
    pSheet->m_guidSheetType = GUID{7, 0, 0, {}};
    pSheet->m_nRow = 2;
    pSheet->m_nFillType = 3;
    CRObAr aOld, aNew;
    std::unique_ptr<CRDeckingComponent> pCopy(
        dynamic_cast<CRDeckingComponent*>(pSheet->pDuplicate(m_doc, aOld, aNew)));
    pSheet->vSetOwner(nullptr);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_TRUE(pCopy->bIsFree());
    EXPECT_TRUE(bIsNullGUID(pCopy->m_guidSheetType));
    EXPECT_EQ(pCopy->m_nRow, CRDeckingComponent().m_nRow);
    EXPECT_EQ(pCopy->m_nFillType, CRDeckingComponent().m_nFillType);
    EXPECT_TRUE(pCopy->m_ptPosition.bNear2D(pSheet->m_ptPosition));
    EXPECT_DOUBLE_EQ(pCopy->dGetAngle(), 30.0);
    EXPECT_DOUBLE_EQ(pCopy->dGetWidth(), 2400.0);
    EXPECT_DOUBLE_EQ(pCopy->dGetLength(), 600.0);
    EXPECT_DOUBLE_EQ(pCopy->dGetPitch(), 12.0);
    ASSERT_EQ(pCopy->m_aPnts.GetSize(), pSheet->m_aPnts.GetSize());
    for (INT_PTR i = 0; i < pSheet->m_aPnts.GetSize(); ++i)
        EXPECT_TRUE(pCopy->m_aPnts[i].bNear2D(pSheet->m_aPnts[i])) << i;
    EXPECT_EQ(pCopy->m_strName, "S7");
    EXPECT_EQ(pCopy->m_nLabelAlignH, 2);
    EXPECT_EQ(pCopy->m_nLabelAlignV, 1);
    EXPECT_DOUBLE_EQ(pCopy->m_dLabelHeight, 120.0);
    EXPECT_EQ(pCopy->m_crLabel, RGB(1, 2, 3));
    EXPECT_EQ(pCopy->m_bOwnLabelColour, 1);
    EXPECT_EQ(pCopy->nGetLayer(), 3);
}

// A new sheet's label comes from the project's settings, its height from
// its catalogue type when that gives one, its colour and own-colour flag
// from the catalogue type always.
TEST_F(DeckingSheetTest, ANewSheetsLabelTakesTheSettingsAndItsCatalogueType)
{
    m_doc.pGetCommon()->vSetInt(0, 2);
    m_doc.pGetCommon()->vSetInt(10, 1);
    m_doc.pGetCommon()->vSetReal(4, 90.0);
    CRFormats* pFormats = m_doc.pGetFormats();
    ASSERT_NE(pFormats, nullptr);
    pFormats->vSetColor(12, 0, RGB(10, 20, 30));
    pFormats->vSetTypeFlag(12, 0, true);
    for (double dTypeHeight : {0.0, 150.0})
    {
        SCOPED_TRACE(dTypeHeight);
        pFormats->vSetTextSize(12, 0, dTypeHeight);
        ASSERT_DOUBLE_EQ(pFormats->dGetTypeValue(12, 0), dTypeHeight);
        CRDeckingComponent* pSheet = pAddSheet(0.0, 0.0, 2400.0, 600.0);
        ASSERT_EQ(pSheet->nGetSubType(), 0);
        EXPECT_EQ(pSheet->m_nLabelAlignH, 2);
        EXPECT_EQ(pSheet->m_nLabelAlignV, 1);
        EXPECT_DOUBLE_EQ(pSheet->m_dLabelHeight, dTypeHeight > 0.0 ? dTypeHeight : 90.0);
        EXPECT_EQ(pSheet->m_crLabel, RGB(10, 20, 30));
        EXPECT_EQ(pSheet->m_bOwnLabelColour, 1);
    }
}

TEST_F(DeckingSheetTest, AFreeSheetIsItsTurnedRectangleAndAnOwnedSheetKeepsItsLayout)
{
    m_doc.pGetDefaultDeckingBoundary()->m_ptSettingOut.z = 250.0;
    CRDeckingComponent* pSheet = pAddSheet(100.0, 200.0, 2400.0, 600.0, 90.0);
    ASSERT_EQ(pSheet->m_aPnts.GetSize(), 4);
    ExpectNear2D(pSheet->m_aPnts[1], 100.0, 2600.0, "the width runs along the angle");
    ExpectNear2D(pSheet->m_aPnts[2], -500.0, 2600.0);
    EXPECT_DOUBLE_EQ(pSheet->dGetLevel(), 250.0);
    EXPECT_DOUBLE_EQ(pSheet->m_aPnts[3].z, 250.0);
    double w = 0.0, l = 0.0;
    pSheet->vGetCutSize(w, l);
    EXPECT_NEAR(w, 2400.0, 1e-6);
    EXPECT_NEAR(l, 600.0, 1e-6);
    EXPECT_EQ(pSheet->nGetSubType(), 0);
    int nRow = 0, nColumn = 0, nPiece = 0;
    EXPECT_FALSE(pSheet->bGetGridIndex(nRow, nColumn, nPiece));

    CRDeckingBoundary area;
    pSheet->vSetOwner(&area);
    pSheet->m_nRow = 1;
    pSheet->m_nColumn = -2;
    pSheet->m_nPiece = 1;
    ASSERT_TRUE(pSheet->bGetGridIndex(nRow, nColumn, nPiece));
    EXPECT_EQ(nColumn, -2);
    pSheet->vSetWidth(1200.0);
    pSheet->vSetLength(1.0);
    pSheet->vSetDepth(5.0);
    pSheet->vSetAngle(10.0);
    pSheet->vSetPitch(10.0);
    pSheet->vSetSheetType(GUID{7, 0, 0, {}});
    pSheet->vSetLevel(300.0);
    EXPECT_DOUBLE_EQ(pSheet->dGetWidth(), 2400.0);
    EXPECT_DOUBLE_EQ(pSheet->dGetLength(), 600.0);
    EXPECT_DOUBLE_EQ(pSheet->dGetDepth(), 20.0);
    EXPECT_DOUBLE_EQ(pSheet->dGetAngle(), 90.0);
    EXPECT_DOUBLE_EQ(pSheet->dGetPitch(), 0.0);
    EXPECT_EQ(pSheet->GetSheetType().Data1, 7u);
    EXPECT_DOUBLE_EQ(pSheet->m_aPnts[2].z, 300.0);
    // Something other than an area or an opening leaves the sheet free.
    CRPolygon polygon;
    pSheet->vSetOwner(&polygon);
    EXPECT_TRUE(pSheet->bIsFree());
}

TEST_F(DeckingSheetTest, TheWeightOfACutSheetUsesItsRealArea)
{
    m_doc.pGetCommon()->vSetReal(148, 650.0);
    CRDeckingComponent* pSheet = pAddSheet(0.0, 0.0, 2400.0, 600.0);
    pSheet->m_dDepth = 22.0;
    vCutWidth(*pSheet, 1000.0);
    EXPECT_NEAR(pSheet->dGetWeight(), 1000.0 * 600.0 * 22.0 * 1e-9 * 650.0, 1e-9);
    double w = 0.0, l = 0.0;
    pSheet->vGetCutSize(w, l);
    EXPECT_NEAR(w, 1000.0, 1e-6);
}

TEST_F(DeckingSheetTest, OnlyItsFirstPointIsEditableWhateverThePointKind)
{
    CRDeckingComponent sheet;
    const struct
    {
        int nPoint, nKind, nEditable;
    } aCases[] = {{0, 0, 1}, {0, 3, 1}, {1, 0, 0}, {2, 3, 0}};
    for (const auto& c : aCases)
        EXPECT_EQ(sheet.bIsEditablePnt(c.nPoint, c.nKind) != 0, c.nEditable != 0) << c.nPoint << " " << c.nKind;
}

TEST_F(DeckingSheetTest, StoredFieldsFollowTheFormat)
{
    CRDeckingComponent* pSheet = pAddSheet(10.0, 20.0, 2400.0, 600.0, 30.0);
    pSheet->m_dDepth = 18.0;
    pSheet->m_dPitch = 12.0;
    pSheet->m_strName = "D07";
    pSheet->m_nLabelAlignH = 2;
    pSheet->m_crLabel = RGB(1, 2, 3);
    pSheet->m_bOwnLabelColour = 1;
    pSheet->m_nRow = 3;
    pSheet->m_guidSheetType.Data1 = 0x1234;
    auto* pOpening = new CRDeckingOpening;
    m_doc.pGetOpeningAr()->Add(pOpening);
    pSheet->vSetOwner(pOpening);

    struct Case
    {
        short nFormat;
        double dDepth, dPitch;
        const char* pszName;
        bool bOwner;
        int nRow;
        DWORD nType;
    } aCases[] = {
        {498, 20.0, 0.0, "", false, nDeckingGridUnset, 0},
        {503, 18.0, 0.0, "", false, nDeckingGridUnset, 0},
        {504, 18.0, 12.0, "", false, nDeckingGridUnset, 0},
        {510, 18.0, 12.0, "D07", false, nDeckingGridUnset, 0x1234},
        {514, 18.0, 12.0, "D07", true, nDeckingGridUnset, 0x1234},
        {589, 18.0, 12.0, "D07", true, 3, 0x1234},
    };
    for (const Case& c : aCases)
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, c.nFormat, [&](CArchive& ar) { pSheet->Serialize(ar); });
        CRDeckingComponent loaded;
        EXPECT_TRUE(bLoadFromDoc(m_doc, c.nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }))
            << c.nFormat;
        EXPECT_EQ(loaded.m_aPnts.GetSize(), 4) << c.nFormat;
        EXPECT_NEAR(loaded.m_ptPosition.x, 10.0, 1e-6) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_dAngle, 30.0) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_dDepth, c.dDepth) << c.nFormat;
        EXPECT_DOUBLE_EQ(loaded.m_dPitch, c.dPitch) << c.nFormat;
        EXPECT_EQ(loaded.m_strName, c.pszName) << c.nFormat;
        EXPECT_EQ(loaded.pGetOwner() == pOpening, c.bOwner) << c.nFormat;
        EXPECT_EQ(loaded.m_nRow, c.nRow) << c.nFormat;
        EXPECT_EQ(loaded.m_guidSheetType.Data1, c.nType) << c.nFormat;
        pOpening->m_DeckCompAr.RemoveAll();
    }
    // Formats 498 to 504 carry a reserved double, written as 0.
    const size_t n504 = aStoreInDoc(m_doc, 504, [&](CArchive& ar) { pSheet->Serialize(ar); }).size();
    const size_t n505 = aStoreInDoc(m_doc, 505, [&](CArchive& ar) { pSheet->Serialize(ar); }).size();
    EXPECT_EQ(n504, n505 + 8);
    EXPECT_TRUE(aStoreInDoc(m_doc, 497, [&](CArchive& ar) { pSheet->Serialize(ar); }).empty());
}

TEST_F(DeckingSheetTest, EdgesOverNoWallOrMemberAreUnsupported)
{
    CRDeckingComponent* pSheet = pAddSheet(0.0, 100.0, 2400.0, 600.0);
    // Nothing in the project: nothing is marked, though nothing carries it.
    pSheet->vFindUnsupportedEdges();
    EXPECT_EQ(pSheet->m_arUnsupportedEdges.GetSize(), 0);
    // A wall from x 0 to 3000, 300 thick above y 0: the lower edge of the
    // sheet (y 100) rests on it and the side edges end on it; the far edge
    // rests on nothing.
    pAddWall(0.0, 0.0, 3000.0, 0.0);
    m_doc.vUpdateDeckingComponents();
    ASSERT_EQ(pSheet->m_arUnsupportedEdges.GetSize(), 1);
    EXPECT_EQ(pSheet->m_arUnsupportedEdges[0], 2);
}

// A two-storey project: the sheet lies on the upper floor's layer over a
// wall of the ground floor; a wall of its own storey stands far off, so the
// project has something to rest on either way.
TEST_F(DeckingSheetTest, WithStoreysKeptApartASheetRestsOnlyOnItsOwnStorey)
{
    CRDeckingComponent* pSheet = pAddSheet(0.0, 100.0, 2400.0, 600.0);
    pSheet->vSetLayer(1);
    CRWall* pGround = pAddWall(0.0, 0.0, 3000.0, 0.0);
    pAddWall(20000.0, 0.0, 23000.0, 0.0)->vSetLayer(1);
    const struct
    {
        const char* pszName;
        short nStoreysCarry;
        short nGroundLayer;
        INT_PTR nUnsupported;
    } aCases[] = {
        {"storeys apart, the wall under the sheet on the floor below", 0, 0, 4},
        {"storeys apart, the wall under the sheet on the sheet's own floor", 0, 1, 1},
        {"storeys carry one another", 1, 0, 1},
        {"storeys carry one another, any non-zero value", 2, 0, 1},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        m_doc.vSetCommonInt(164, c.nStoreysCarry);
        pGround->vSetLayer(c.nGroundLayer);
        pSheet->vFindUnsupportedEdges();
        EXPECT_EQ(pSheet->m_arUnsupportedEdges.GetSize(), c.nUnsupported);
    }
}

// The outline of a wall, counting how often one is asked for.
int s_nAsked = 0;
void vCountedWallOutline(CRObject* pObject, CGPointArray& a)
{
    ++s_nAsked;
    CGPoint aCorners[4];
    static_cast<CRWall*>(pObject)->vGetOutline(CRWall::OUTLINE_WALL, aCorners, -1);
    for (const CGPoint& p : aCorners)
        a.Add(p);
}

// The model update keeps each outline for the length of the update: the
// sheets do not ask a wall or member for it again.
TEST_F(DeckingSheetTest, AModelUpdateAsksEachWallForItsOutlineOnceForAllSheets)
{
    s_nAsked = 0;
    vSetObjectOutlineHook(&vCountedWallOutline);
    for (double x : {0.0, 700.0, 1400.0})
        pAddSheet(x, 100.0, 600.0, 2400.0);
    pAddWall(0.0, 0.0, 3000.0, 0.0);
    m_doc.vUpdateModel(0x80);
    EXPECT_EQ(s_nAsked, 1);
    for (INT_PTR i = 0; i < 3; ++i)
    {
        const auto* pSheet = static_cast<CRDeckingComponent*>(m_doc.pGetDeckingComponentAr()->GetAt(i));
        EXPECT_EQ(pSheet->m_arUnsupportedEdges.GetSize(), 1) << "only the far edge of sheet " << i;
    }
    vInstallProgramHooks();
}

// A copied decking area finds the unsupported edges of its sheets with one
// outline per wall for all of them, and leaves no outline cached after.
TEST_F(DeckingSheetTest, ACopiedAreaAsksEachWallForItsOutlineOnceForAllItsSheets)
{
    vSetObjectOutlineHook(&vCountedWallOutline);
    CRWall* pWall = pAddWall(0.0, 0.0, 6000.0, 0.0);
    CRDeckingBoundary source;
    for (const CGPoint& p : {CGPoint(0.0, 100.0), CGPoint(5400.0, 100.0), CGPoint(5400.0, 700.0), CGPoint(0.0, 700.0)})
        source.m_aPnts.Add(p);
    source.m_ptSettingOut = CGPoint(0.0, 100.0);
    source.m_dSheetWidth = 1800.0;
    source.m_dSheetLength = 600.0;
    source.vLayoutComponents();
    ASSERT_EQ(source.m_arComponents.GetSize(), 3);
    s_nAsked = 0;
    {
        CRDeckingBoundary copy(source);
        EXPECT_EQ(s_nAsked, 1) << "three sheets, one wall";
        ASSERT_EQ(copy.m_arComponents.GetSize(), 3);
        for (INT_PTR i = 0; i < 3; ++i)
            EXPECT_EQ(copy.m_arComponents.pGetAt(i)->m_arUnsupportedEdges.GetSize(), 1) << "only the far edge of " << i;
        CGPointArray a;
        vGetObjectOutline(pWall, a);
        EXPECT_EQ(s_nAsked, 2) << "the cache closed with the copy";
        for (INT_PTR i = 0; i < copy.m_arComponents.GetSize(); ++i)
            delete copy.m_arComponents.pGetAt(i);
        copy.m_arComponents.RemoveAll();
    }
    for (INT_PTR i = 0; i < source.m_arComponents.GetSize(); ++i)
        delete source.m_arComponents.pGetAt(i);
    source.m_arComponents.RemoveAll();
    vInstallProgramHooks();
}

TEST_F(DeckingSheetTest, ConfirmingADeckingAreaFindsTheUnsupportedEdgesOfItsNewSheets)
{
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    pAddWall(0.0, 0.0, 3000.0, 0.0);
    auto* pArea = new CRDeckingBoundary;
    for (const CGPoint& p : {CGPoint(0.0, 100.0), CGPoint(2400.0, 100.0), CGPoint(2400.0, 700.0), CGPoint(0.0, 700.0)})
        pArea->m_aPnts.Add(p);
    pArea->m_ptSettingOut = CGPoint(0.0, 100.0);
    pArea->m_dSheetWidth = 2400.0;
    pArea->m_dSheetLength = 600.0;
    pArea->vAdd(&m_doc);
    CKvTestDriver::AnswerDialog(CRDeckingComponentProp::IDD, [](CKvDialogScript& s) { s.Ok(); });
    EXPECT_EQ(pArea->bEditProperties(nullptr), 1);
    ASSERT_EQ(pArea->m_arComponents.GetSize(), 1);
    const CRDeckingComponent* pSheet = pArea->m_arComponents.pGetAt(0);
    // Only the far edge rests on nothing, as for a free sheet over the wall.
    ASSERT_EQ(pSheet->m_arUnsupportedEdges.GetSize(), 1);
    EXPECT_TRUE(pSheet->m_aPnts[pSheet->m_arUnsupportedEdges[0]].y > 600.0);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Reset();
    pArea->vRemove(&m_doc);
    delete pArea;
}

TEST_F(DeckingSheetTest, EqualSizesShareAMarkAndLargerSheetsTakeTheEarlierMarks)
{
    CRComponentNames& names = *m_doc.pGetComponentNames();
    CRDeckingComponent* a = pAddSheet(0.0, 0.0, 1200.0, 600.0);
    a->m_strName = names.GetName(a);
    EXPECT_EQ(a->m_strName, "D01");
    CRDeckingComponent* b = pAddSheet(0.0, 1000.0, 1200.05, 600.0);
    b->m_strName = names.GetName(b);
    EXPECT_EQ(b->m_strName, "D01");
    CRDeckingComponent* c = pAddSheet(0.0, 2000.0, 1200.2, 600.0);
    c->m_strName = names.GetName(c);
    // The wider sheet goes first; the existing sheets move on.
    EXPECT_EQ(c->m_strName, "D01");
    EXPECT_EQ(a->m_strName, "D02");
    EXPECT_EQ(b->m_strName, "D02");
    CRDeckingComponent* d = pAddSheet(0.0, 3000.0, 600.0, 600.0);
    d->m_strName = names.GetName(d);
    EXPECT_EQ(d->m_strName, "D03");
    // Another sheet type is another mark.
    CRDeckingComponent* e = pAddSheet(0.0, 4000.0, 600.0, 600.0);
    e->m_guidSheetType.Data1 = 9;
    e->m_strName = names.GetName(e);
    EXPECT_EQ(e->m_strName, "D04");
    ASSERT_EQ(names.m_aLists[0].size(), 4u);

    // Every sheet of D02 goes; the purge closes the gap.
    for (CRDeckingComponent* p : {a, b})
        p->vDelete(&m_doc);
    names.vPurge(0);
    EXPECT_EQ(names.m_aLists[0].size(), 3u);
    EXPECT_EQ(c->m_strName, "D01");
    EXPECT_EQ(d->m_strName, "D02");
    EXPECT_EQ(e->m_strName, "D03");
    EXPECT_TRUE(bComponentNameLess(c, d));
    EXPECT_FALSE(bComponentNameLess(d, c));
    EXPECT_FALSE(bComponentNameLess(nullptr, c));
}

TEST_F(DeckingSheetTest, OpeningSheetsTakeTheirMarksFromTheirOwnList)
{
    m_doc.pGetFormats()->vSetMarkFormat(12, 2, m_doc.pGetFormats()->GetMarkFormat(12, 0));
    CRDeckingOpening opening;
    CRComponentNames& names = *m_doc.pGetComponentNames();
    CRDeckingComponent* pFree = pAddSheet(0.0, 0.0, 1200.0, 600.0);
    pFree->m_strName = names.GetName(pFree);
    CRDeckingComponent* pDeck = pAddSheet(0.0, 1000.0, 1200.0, 600.0);
    pDeck->vSetOwner(&opening);
    EXPECT_EQ(pDeck->nGetSubType(), 2);
    pDeck->m_strName = names.GetName(pDeck);
    EXPECT_EQ(names.m_aLists[1].size(), 1u);
    EXPECT_NE(pDeck->m_strName, pFree->m_strName);
    pDeck->vSetOwner(nullptr);
}

TEST_F(DeckingSheetTest, TheMarkRecordIsStoredAsTwoListsFrom523AndAsOneBefore)
{
    CRComponentNames names;
    CRComponentNameEntry e;
    e.dCutWidth = 1200.0;
    e.dCutLength = 600.0;
    e.strMark = "D01";
    e.guidSheetType.Data1 = 5;
    names.vAddEntry(e);
    e.strMark = "CD01";
    e.nSubType = 2;
    names.vAddEntry(e);
    for (short nFormat : {589, 522, 511})
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { names.Serialize(ar); });
        CRComponentNames loaded;
        EXPECT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
        // Before 522 entries carry no sub-type and all land in list 0.
        const bool bSubTypes = nFormat >= 522;
        ASSERT_EQ(loaded.m_aLists[0].size(), bSubTypes ? 1u : 2u) << nFormat;
        EXPECT_EQ(loaded.m_aLists[1].size(), bSubTypes ? 1u : 0u) << nFormat;
        EXPECT_EQ(loaded.m_aLists[0][0].strMark, "D01");
        EXPECT_EQ(loaded.m_aLists[0][0].guidSheetType.Data1, nFormat >= 512 ? 5u : 0u);
    }
}

TEST_F(DeckingSheetTest, TheHighlightPassMarksSheetsUnlessTrussesAreBeingPicked)
{
    CRDeckingComponent* pSheet = pAddSheet(0.0, 0.0, 2400.0, 600.0);
    vSetForcedDoc(&m_doc);
    CKapApp* pApp = pGetKapApp();
    ASSERT_NE(pApp, nullptr);
    const int nKeptMode = pApp->m_n3DSelectionMode;
    struct Case
    {
        bool bHighlight;
        int nSelectionMode;
        short nFilledColour;
        double adColour[4];
    } cases[] = {
        {true, 0, 1, {1.0, 0.0, 0.0, 0.3}},
        {true, 2, 1, {1.0, 1.0, 0.0, 1.0}},
        {true, 2, 0, {1.0, 1.0, 1.0, 1.0}},
        {false, 0, 1, {1.0, 1.0, 0.0, 1.0}},
    };
    for (const Case& c : cases)
    {
        CRRenderer renderer;
        renderer.m_bHighlight = c.bHighlight;
        pApp->m_n3DSelectionMode = c.nSelectionMode;
        m_doc.vSetCommonInt(349, c.nFilledColour);
        CGLRecorder rec;
        {
            CGLSinkScope scope(&rec);
            pSheet->bWrite3D(&renderer, true, false, false, 0);
        }
        ASSERT_FALSE(rec.aPrims.empty());
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(rec.aPrims.front().aColor[k], c.adColour[k], 1e-6)
                << "highlight " << c.bHighlight << " mode " << c.nSelectionMode << " component " << k;
    }
    pApp->m_n3DSelectionMode = nKeptMode;
    vSetForcedDoc(nullptr);
}

TEST_F(DeckingSheetTest, OnlyATransparentSheetTakesTheProjectsDeckingTransparency)
{
    CRDeckingComponent* pSheet = pAddSheet(0.0, 0.0, 2400.0, 600.0);
    vSetForcedDoc(&m_doc);
    m_doc.vSetCommonInt(348, 40);
    const struct
    {
        const char* pszName;
        bool bSolid, bTransparent;
        int nMode;
        double dAlpha;
    } cases[] = {
        {"transparent", false, true, 0, 0.6},
        {"solid", true, false, 0, 1.0},
        {"transparent in the line diagram mode", false, true, 1, 1.0},
    };
    for (const auto& c : cases)
    {
        CRRenderer renderer;
        CGLRecorder rec;
        {
            CGLSinkScope scope(&rec);
            pSheet->bWrite3D(&renderer, c.bSolid, false, c.bTransparent, c.nMode);
        }
        ASSERT_FALSE(rec.aPrims.empty()) << c.pszName;
        EXPECT_NEAR(rec.aPrims.front().aColor[3], c.dAlpha, 1e-6) << c.pszName;
    }
    m_doc.vSetCommonInt(348, 0);
    vSetForcedDoc(nullptr);
}

namespace
{
TEST_F(DeckingSheetTest, ASheetInTheTextExportIsARecordOfItsFacesAndASolidSheetTakesTheDeckingTexture)
{
    CRDeckingComponent* pSheet = pAddSheet(0.0, 0.0, 2400.0, 600.0);
    CRRenderer renderer;
    for (unsigned int n = 0; n < 27; ++n)
        renderer.m_aTextureNames.Add(100 + n);
    struct Case
    {
        const char* pszName;
        bool bDocument, bSolid;
        int nMode;
        bool bRecord, bFaces, bDeckingTexture;
    } cases[] = {
        {"a solid sheet on screen", true, true, 0, false, true, true},
        {"a line-diagram sheet on screen", true, false, 0, false, false, false},
        {"a solid sheet exported", true, true, 2, true, true, true},
        {"without a project only the header", false, true, 2, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        vSetForcedDoc(c.bDocument ? &m_doc : nullptr);
        CGLRecorder rec;
        const std::string str = strSceneText(renderer, c.nMode == 2, [&] {
            CGLSinkScope scope(&rec);
            pSheet->bWrite3D(&renderer, c.bSolid, !c.bSolid, false, c.nMode);
        });
        if (c.bRecord)
        {
            EXPECT_EQ(str.rfind("$DeckingComponent\n", 0), 0u) << str;
            EXPECT_EQ(str.find("Poly") != std::string::npos, c.bFaces) << str;
            if (c.bDocument)
                EXPECT_EQ(str.substr(str.size() - 1), "\n");
            else
                EXPECT_EQ(str, "$DeckingComponent\n");
        }
        else
            EXPECT_TRUE(str.empty()) << str;
        const bool bBound = std::find(rec.aLog.begin(), rec.aLog.end(), "BindTexture 117") != rec.aLog.end();
        EXPECT_EQ(bBound, c.bDeckingTexture);
    }
    vSetForcedDoc(nullptr);
}
} // namespace

// Every face of a solid sheet is lit from its own outside, whatever was
// drawn before it, flat or pitched, and each face keeps its own texture
// coordinates in a text export with materials.
TEST_F(DeckingSheetTest, EachFaceOfASolidSheetIsLitFromItsOutside)
{
    struct Case
    {
        const char* pszWhat;
        double dAngle, dPitch;
    };
    const Case aCases[] = {
        {"a flat sheet", 30.0, 0.0},
        {"a pitched sheet", 0.0, 20.0},
    };
    vSetForcedDoc(&m_doc);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszWhat);
        CRDeckingComponent* pSheet = pAddSheet(1000.0, 500.0, 2400.0, 600.0, c.dAngle);
        pSheet->vSetPitch(c.dPitch);
        pSheet->vBuildOutline();
        CRRenderer renderer;
        CGLRecorder rec;
        {
            CGLSinkScope scope(&rec);
            // A normal left over from something drawn before.
            glSink().vNormal(0.0, 0.0, -1.0);
            pSheet->bWrite3D(&renderer, true, false, false, 0);
        }
        CGPointArray aCorners;
        for (const CGLPrimitive& prim : rec.aPrims)
            for (const CGPoint& p : prim.aLocal)
                aCorners.Add(p);
        ASSERT_GT(aCorners.GetSize(), 0);
        const CGPoint ptMiddle = aCorners.GetAveragePnt();
        for (const CGLPrimitive& prim : rec.aPrims)
        {
            CGPointArray aFace;
            for (const CGPoint& p : prim.aLocal)
                aFace.Add(p);
            EXPECT_NEAR(prim.vNormal.dLength(), 1.0, 1e-9);
            EXPECT_GT(prim.vNormal.dDot(aFace.GetAveragePnt() - ptMiddle), 1.0) << "a face lit from inside";
        }
        renderer.m_bExportMaterials = true;
        const std::string str = strSceneText(renderer, true, [&] { pSheet->bWrite3D(&renderer, true, false, false, 2); });
        EXPECT_NE(str.find("UVMAP "), std::string::npos) << str;
    }
    vSetForcedDoc(nullptr);
}

// The black edges of a sheet shown solid and as a line diagram are drawn
// unlit and untextured; the faces after them, of the same sheet and of the
// next, are lit and textured as the view set them.
TEST_F(DeckingSheetTest, TheEdgesOfASheetLeaveTheFacesAfterThemLitAndTextured)
{
    CRDeckingComponent* pFirst = pAddSheet(0.0, 0.0, 1800.0, 600.0);
    CRDeckingComponent* pSecond = pAddSheet(0.0, 600.0, 1800.0, 600.0);
    vSetForcedDoc(&m_doc);
    CRRenderer renderer;
    CGLRecorder rec;
    {
        CGLSinkScope scope(&rec);
        glSink().vEnable(GL_LIGHTING);
        glSink().vEnable(GL_TEXTURE_2D);
        pFirst->bWrite3D(&renderer, true, true, false, 0);
        pSecond->bWrite3D(&renderer, true, true, false, 0);
    }
    int nFaces = 0;
    for (const CGLPrimitive& prim : rec.aPrims)
    {
        if (prim.nMode != GL_POLYGON)
            continue;
        ++nFaces;
        EXPECT_EQ(prim.aEnabled.count(GL_LIGHTING), 1u) << "face " << nFaces;
        EXPECT_EQ(prim.aEnabled.count(GL_TEXTURE_2D), 1u) << "face " << nFaces;
    }
    ASSERT_GT(nFaces, 6) << "both sheets drew their faces";
    EXPECT_EQ(rec.aEnabled.count(GL_LIGHTING), 1u) << "and so is what the view draws next";
    vSetForcedDoc(nullptr);
}

// A roof section through a sheet shows it as a band between the crossings of
// its outline, as thick as its depth taken vertically through its pitch;
// a section that ends inside the sheet or misses it shows nothing.
TEST_F(DeckingSheetTest, ASectionThroughASheetShowsItsDepthThroughItsPitch)
{
    CRDeckingComponent* pSheet = pAddSheet(0.0, 0.0, 1000.0, 600.0);
    pSheet->vSetLevel(2000.0);
    struct Case
    {
        const char* pszName;
        CGPoint ptStart, ptEnd;
        double dPitch;
        std::vector<double> aAlong;  // along the section: start and end of the band
        double dThickness;
    } aCases[] = {
        {"across, flat", CGPoint(-500, 300), CGPoint(1500, 300), 0.0, {500, 1500}, 20.0},
        {"backwards", CGPoint(1500, 300), CGPoint(-500, 300), 0.0, {500, 1500}, 20.0},
        {"pitch 60", CGPoint(-500, 300), CGPoint(1500, 300), 60.0, {500, 1500}, 40.0},
        {"pitch 420 as 60", CGPoint(-500, 300), CGPoint(1500, 300), 420.0, {500, 1500}, 40.0},
        {"pitch -60", CGPoint(-500, 300), CGPoint(1500, 300), -60.0, {500, 1500}, 40.0},
        {"upright: the plain depth", CGPoint(-500, 300), CGPoint(1500, 300), 90.0, {500, 1500}, 20.0},
        {"ending inside", CGPoint(-500, 300), CGPoint(500, 300), 0.0, {}, 0.0},
        {"beside", CGPoint(-500, 900), CGPoint(1500, 900), 0.0, {}, 0.0},
        // A corner on the section is one crossing of the outline, not one
        // for each of its two edges; a corner only touched is none.
        {"corner to corner", CGPoint(-500, -300), CGPoint(1500, 900), 0.0,
         {std::hypot(500.0, 300.0), std::hypot(1500.0, 900.0)}, 20.0},
        {"through a corner and across an edge", CGPoint(-100, -100), CGPoint(700, 700), 0.0,
         {std::hypot(100.0, 100.0), std::hypot(700.0, 700.0)}, 20.0},
        {"touching a corner", CGPoint(-500, 500), CGPoint(500, -500), 0.0, {}, 0.0},
        // Along an edge the section only touches the sheet: no band of no width.
        {"along an edge", CGPoint(-500, 0), CGPoint(1500, 0), 0.0, {}, 0.0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The pitch as stored; the outline stays level.
        pSheet->m_dPitch = c.dPitch;
        CGPointArrayArray aPolygons;
        pSheet->vGetSectionPolygons(c.ptStart, c.ptEnd, aPolygons);
        if (c.aAlong.empty())
        {
            EXPECT_EQ(aPolygons.GetSize(), 0);
            continue;
        }
        ASSERT_EQ(aPolygons.GetSize(), 1);
        const CGPointArray& q = *aPolygons[0];
        ASSERT_EQ(q.GetSize(), 4);
        const double aExpected[4][2] = {{c.aAlong[0], 2000.0},
                                        {c.aAlong[1], 2000.0},
                                        {c.aAlong[1], 2000.0 + c.dThickness},
                                        {c.aAlong[0], 2000.0 + c.dThickness}};
        for (int k = 0; k < 4; ++k)
        {
            EXPECT_NEAR(q[k].x, aExpected[k][0], 1e-6) << k;
            EXPECT_NEAR(q[k].y, aExpected[k][1], 1e-6) << k;
        }
    }

    // A sheet tilted by 30 degrees about its x axis, cut along x at y 300:
    // the band lies where the sheet is at that y.
    CRDeckingComponent* pTilted = pAddSheet(0.0, 0.0, 1000.0, 600.0);
    pTilted->vSetPitch(30.0);
    pTilted->vBuildOutline();
    pTilted->vSetLevel(2000.0);
    double dLow = 1e9, dHigh = -1e9;
    for (INT_PTR i = 0; i < pTilted->m_aPnts.GetSize(); ++i)
        dLow = std::min(dLow, pTilted->m_aPnts[i].z), dHigh = std::max(dHigh, pTilted->m_aPnts[i].z);
    ASSERT_NEAR(dHigh - dLow, 600.0 * std::sin(30.0 * M_PI / 180.0), 1e-6);
    CGPointArrayArray aPolygons;
    pTilted->vGetSectionPolygons(CGPoint(-500, 300 * std::cos(30.0 * M_PI / 180.0)),
                                 CGPoint(1500, 300 * std::cos(30.0 * M_PI / 180.0)), aPolygons);
    ASSERT_EQ(aPolygons.GetSize(), 1);
    const CGPointArray& q = *aPolygons[0];
    EXPECT_NEAR(q[0].y, (dLow + dHigh) / 2.0, 1e-6);
    EXPECT_NEAR(q[1].y, (dLow + dHigh) / 2.0, 1e-6);
    EXPECT_NEAR(q[2].y - q[1].y, 20.0 / std::cos(30.0 * M_PI / 180.0), 1e-6);

    // Cut along its fall line the band slopes by 30 degrees and is still as
    // thick as the sheet across its faces: upright, depth / cos 30.
    aPolygons.vDeleteAll();
    aPolygons.RemoveAll();
    pTilted->vGetSectionPolygons(CGPoint(500, -500), CGPoint(500, 1500), aPolygons);
    ASSERT_EQ(aPolygons.GetSize(), 1);
    const CGPointArray& f = *aPolygons[0];
    ASSERT_EQ(f.GetSize(), 4);
    EXPECT_NEAR(std::fabs(f[1].y - f[0].y), dHigh - dLow, 1e-6) << "the bottom edge rises with the sheet";
    for (int k : {0, 1})
    {
        EXPECT_NEAR(f[3 - k].x, f[k].x, 1e-6) << "the top stands upright over the bottom";
        EXPECT_NEAR(f[3 - k].y - f[k].y, 20.0 / std::cos(30.0 * M_PI / 180.0), 1e-6);
    }
    // Across its faces: the distance from the top edge to the bottom edge's line.
    const double dSlope = std::atan2(f[1].y - f[0].y, f[1].x - f[0].x);
    const double dAcross = std::fabs((f[3].y - f[0].y) * std::cos(dSlope) - (f[3].x - f[0].x) * std::sin(dSlope));
    EXPECT_NEAR(dAcross, 20.0, 1e-6);
}

namespace
{
// What reaches the device of a label: its text, in which colour.
class CLabelDC : public CRDC
{
public:
    explicit CLabelDC(CDC* pDC) : CRDC(pDC) {}
    int TextOut(int x, int y, const CString& str) override
    {
        aTexts.emplace_back((LPCTSTR)str, crGetTextColour());
        return CRDC::TextOut(x, y, str);
    }
    std::vector<std::pair<std::string, COLORREF>> aTexts;
};
// The lines that reach a device.
class CLineCountDC : public CRDC
{
public:
    explicit CLineCountDC(CDC* pDC) : CRDC(pDC) {}
    int LineTo(int x, int y) override
    {
        ++nLines;
        return CRDC::LineTo(x, y);
    }
    int nLines = 0;
};
} // namespace

// The label is the sheet's name at its outline: beside, above, below or on
// its middle as the alignments say, grey unless highlighted in its kind's
// colour; only while labels are shown and the sheet's kind shows its labels,
// in the first pass and the highlight pass.
TEST_F(DeckingSheetTest, TheLabelIsTheNameAtTheOutlineAsItsAlignmentsSay)
{
    CForcedDocScope forced(&m_doc);
    CRDeckingComponent* pSheet = pAddSheet(1000.0, 2000.0, 1200.0, 600.0);
    pSheet->m_strName = "D7";
    pSheet->m_dLabelHeight = 100.0;
    CKapView view;
    view.transform.dScaleX = view.transform.dScaleY = 1.0;
    for (int n : {66, 72})
        view.showMode.vSetFlag(n, 1);
    CRFormats& formats = *m_doc.pGetFormats();
    formats.vSetShowFlag(12, 0, true);
    formats.vSetColor(12, 0, RGB(0, 0, 255));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    const CGRect rcSheet = pSheet->m_aPnts.GetBoundRect();
    const double xMid = (rcSheet.left + rcSheet.right) / 2.0, yMid = (rcSheet.top + rcSheet.bottom) / 2.0;

    // Where the text's box lies against the sheet's: one edge or middle of
    // the box on one edge or the middle of the sheet.
    enum Edge { LEFT, RIGHT, MIDDLE, TOP, BOTTOM };
    auto dEdge = [](const CGRect& rc, Edge e) {
        switch (e)
        {
        case LEFT: return std::min(rc.left, rc.right);
        case RIGHT: return std::max(rc.left, rc.right);
        case TOP: return std::max(rc.top, rc.bottom);
        case BOTTOM: return std::min(rc.top, rc.bottom);
        default: return 0.0;
        }
    };
    const struct
    {
        const char* pszName;
        int nAlignH, nAlignV;
        Edge eTextH;      // the edge of the text's box ...
        double xAt;       // ... at this x
        Edge eTextV;
        double yAt;
    } aPlaces[] = {
        {"left, above", 0, 0, LEFT, rcSheet.left, BOTTOM, rcSheet.top},
        {"centre, middle", 1, 1, MIDDLE, xMid, MIDDLE, yMid},
        {"right, below", 2, 2, RIGHT, rcSheet.right, TOP, rcSheet.bottom},
        {"other values: from the middle, hanging", 5, 5, LEFT, xMid, TOP, yMid},
    };
    for (const auto& c : aPlaces)
    {
        SCOPED_TRACE(c.pszName);
        pSheet->m_nLabelAlignH = c.nAlignH;
        pSheet->m_nLabelAlignV = c.nAlignV;
        CRDrawContext box(&mem, &view, CRDrawContext::OUTPUT_SCREEN, true);
        box.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        ASSERT_TRUE(pSheet->bDrawLabel(&mem, &box, 0));
        const CGRect rc = box.rcGetExtent();
        ASSERT_FALSE(rc.bIsNull());
        EXPECT_GT(std::fabs(rc.right - rc.left), 0.0);
        const double x = c.eTextH == MIDDLE ? (rc.left + rc.right) / 2.0 : dEdge(rc, c.eTextH);
        const double y = c.eTextV == MIDDLE ? (rc.top + rc.bottom) / 2.0 : dEdge(rc, c.eTextV);
        EXPECT_NEAR(x, c.xAt, 1.0);
        EXPECT_NEAR(y, c.yAt, 1.0);
    }

    pSheet->m_nLabelAlignH = pSheet->m_nLabelAlignV = 1;
    const COLORREF crGrey = RGB(192, 192, 192), crKind = RGB(0, 0, 255);
    const struct
    {
        const char* pszName;
        bool bLabels, bKindShows, bKindColour;
        int nMode, nPass;
        std::vector<std::pair<std::string, COLORREF>> aTexts;
    } aCases[] = {
        {"the first pass", true, true, true, 0, 0, {{"D7", crGrey}}},
        {"highlighted in its kind's colour", true, true, true, 2, 3, {{"D7", crKind}}},
        {"highlighted, a kind without a colour of its own", true, true, false, 2, 3, {{"D7", crGrey}}},
        {"another pass", true, true, true, 0, 1, {}},
        {"labels not shown", false, true, true, 0, 0, {}},
        {"the kind shows no labels", true, false, true, 0, 0, {}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        view.showMode.vSetFlag(72, c.bLabels ? 1 : 0);
        formats.vSetShowFlag(12, 0, c.bKindShows);
        formats.vSetTypeFlag(12, 0, c.bKindColour);
        auto* pDevice = new CLabelDC(&mem);
        CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        pSheet->vDraw(&mem, &dc, c.nMode, c.nPass);
        EXPECT_EQ(pDevice->aTexts, c.aTexts);
    }
}

// The edges found unsupported are drawn over the outline while the plan
// shows them; an edge number outside the outline draws nothing.
TEST_F(DeckingSheetTest, TheUnsupportedEdgesAreDrawnOnlyWhileThePlanShowsThem)
{
    CForcedDocScope forced(&m_doc);
    CRDeckingComponent* pSheet = pAddSheet(1000.0, 2000.0, 1200.0, 600.0);
    CKapView view;
    view.transform.dScaleX = view.transform.dScaleY = 1.0;
    view.showMode.vSetFlag(66, 1);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    auto nLinesDrawn = [&](bool bShown, std::vector<int> aEdges) {
        view.showMode.vSetFlag(77, bShown ? 1 : 0);
        pSheet->m_arUnsupportedEdges.RemoveAll();
        for (int n : aEdges)
            pSheet->m_arUnsupportedEdges.Add(n);
        auto* pDevice = new CLineCountDC(&mem);
        CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        pSheet->vDraw(&mem, &dc, 0, 1);
        return pDevice->nLines;
    };
    const int nOutline = nLinesDrawn(true, {});
    EXPECT_EQ(nLinesDrawn(true, {0, 2, 7}), nOutline + 2) << "edges 0 and 2; there is no edge 7";
    EXPECT_EQ(nLinesDrawn(false, {0, 2, 7}), nOutline) << "not while the plan hides them";
}
