// Roof planes, their limit lines and surfaces in the project file: the
// surface record by format version, the references between surfaces, lines
// and planes, and what the surfaces answer about themselves.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "core/tests/DocArchiveSupport.h"

#include "app/KapDoc.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "runtime/DebugTrace.h"
#include "project/RCommon.h"
#include "roof/RPlaneLimitArea.h"
#include "truss/Truss.h"
#include "roof/RRoofPlane.h"
#include "roof/RRoofSurface.h"
#include "roof/RRoofSurfaceLine.h"
#include "roofgen/RRoofPlaneIndex.h"
#include "trussedit/CollectSurfaces.h"

#include <cstring>
#include <new>
#include <functional>
#include <memory>
#include <vector>

namespace kvroofsurfacetest
{

// A square plane with a closed chain of four limit lines and one surface
// whose base rests on the first line; the document is the active one.
struct RoofFixture : public ::testing::Test
{
    CKapDoc doc;
    std::vector<BYTE> aBytes;

    // Indexes and new surfaces look up the active document themselves, without being handed one,
    // so it has to be set before a test builds anything.
    void SetUp() override { vSetForcedDoc(&doc); }
    void TearDown() override { vSetForcedDoc(nullptr); }

    CRRoofPlane* pAddSquarePlane(double x0, double dSize)
    {
        auto* pPlane = new CRRoofPlane;
        const CGPoint a[] = {{x0, 0}, {x0 + dSize, 0}, {x0 + dSize, dSize}, {x0, dSize}};
        std::vector<CRPlaneLimitLine*> aLines;
        for (int i = 0; i < 4; ++i)
        {
            auto* pLine = new CRPlaneLimitLine;
            pLine->vSetPnt1(a[i]);
            pLine->vSetPnt2(a[(i + 1) % 4]);
            pPlane->m_LimitArea.vAppendLine(pLine);
            aLines.push_back(pLine);
        }
        for (int i = 0; i < 4; ++i)
        {
            aLines[i]->vSetNext(aLines[(i + 1) % 4]);
            aLines[i]->vSetPrev(aLines[(i + 3) % 4]);
        }
        pPlane->m_LimitArea.vUpdateLocked();
        pPlane->vAdd(&doc);
        return pPlane;
    }
    // Sets the fields directly instead of asking the plane for a surface, so the tests know
    // exactly what is stored. Only the first base has a limit line; the second keeps a null one.
    CRRoofSurface* pAddSurface(CRRoofPlane* pPlane)
    {
        auto* pSurface = new CRRoofSurface(pPlane, &doc);
        pPlane->vTakeSurface(pSurface);
        CRPlaneLimitLine* pBase = pPlane->m_LimitArea.pGetLine(0);
        pSurface->m_pBase1Line = pBase;
        pSurface->m_nBase1 = 1;
        pSurface->m_Base1Pnt = pBase->m_Pnt1;
        pSurface->m_Base2Pnt = pBase->m_Pnt2;
        pSurface->m_nBase2 = 2;
        CGPoint p1, p2;
        for (short i = 0; i < 4; ++i)
        {
            CRPlaneLimitLine* pLimit = pPlane->m_LimitArea.pGetLine(i);
            pLimit->vGetPnts(p1, p2);
            // The outline takes just the start of each edge, four points for four edges, because
            // each end is the start of the next.
            pSurface->m_Polygon.Add(p1);
            auto* pLine = new CRRoofSurfaceLine;
            pLine->vSetPnts(p1, p2);
            // Each edge line rests on the limit line it was drawn from. After a round trip these
            // references must lead to the newly read lines.
            pLine->m_pLimitLine = pLimit;
            pSurface->vAppendLine(pLine);
        }
        return pSurface;
    }
    // The bytes stay in aBytes until the next store, so a test can inspect or replace them before
    // loading.
    void vStore(short nFormat, const std::function<void(CArchive&)>& write) { aBytes = aStoreInDoc(doc, nFormat, write); }
    // Reads back and tells whether the whole record was consumed.
    bool bLoad(short nFormat, const std::function<void(CArchive&)>& read)
    {
        return bLoadFromDoc(doc, nFormat, aBytes, read);
    }
    // The planes of the document written and read back into the document.
    CRRoofPlaneAr* pRoundTrip(short nFormat)
    {
        // The old planes are destroyed on the way. Pointers to planes, surfaces or limit lines
        // taken before this call are dead afterwards and must be fetched again from the returned
        // array.
        vStore(nFormat, [&](CArchive& ar) { doc.pGetRoofPlaneAr()->Serialize(ar); });
        auto* pPlanes = doc.pGetRoofPlaneAr();
        for (INT_PTR i = 0; i < pPlanes->GetSize(); ++i)
            delete pPlanes->GetAt(i);
        // The deleted planes' pointers must be gone before reading, or the array would still hold
        // them when it is filled again.
        pPlanes->RemoveAll();
        // A non-fatal check, because the fatal form cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(bLoad(nFormat, [&](CArchive& ar) { pPlanes->Serialize(ar); }));
        return pPlanes;
    }
};

TEST_F(RoofFixture, ANewSurfaceTakesTheProjectDefaultsByKind)
{
    // The constructor reads the settings once, so they must be in place first: 7 is the pitch, 8
    // the base height, 27 the number of underlying lines.
    CRCommon& common = *doc.pGetCommon();
    common.vSetReal(7, 35.0);
    common.vSetReal(8, 2400.0);
    common.vSetInt(27, 2);
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface roof(pPlane, &doc);
    EXPECT_EQ(roof.m_dPlaneAngle, 35.0);
    EXPECT_EQ(roof.m_dHeightBase2, 2400.0);
    EXPECT_EQ(roof.m_nUnderlyingLines, 2);
    EXPECT_EQ(roof.m_crColour, 0x400080u);
    EXPECT_EQ(roof.m_nViewMask, 1);
    EXPECT_TRUE(roof.m_bTextured);
    // Setting 208 picks the kind for surfaces made from now on; the one above keeps its own. A
    // ceiling gets no underlying lines although setting 27 is still 2.
    common.vSetInt(208, CRRoofSurface::KIND_CEILING);
    CRRoofSurface ceiling(pPlane, &doc);
    EXPECT_EQ(ceiling.m_nSurfaceKind, 1);
    EXPECT_EQ(ceiling.m_nUnderlyingLines, 0);
    EXPECT_EQ(ceiling.m_crColour, 0xFF0000u);
    EXPECT_EQ(ceiling.m_nViewMask, 2);
    // Made for no project, a surface takes the built-in settings; its kind
    // still comes from the project being worked on.
    const CRCommon builtIn;
    CRRoofSurface loose(pPlane, nullptr);
    EXPECT_EQ(loose.m_nSurfaceKind, 1);
    EXPECT_EQ(loose.m_dPlaneAngle, builtIn.dGetReal(7));
    EXPECT_EQ(loose.m_dHeightBase1, builtIn.dGetReal(8));
    EXPECT_EQ(loose.m_dTextHeight, builtIn.dGetReal(17));
    EXPECT_EQ(loose.m_dSymbolSize, builtIn.dGetReal(48));
    EXPECT_EQ(loose.m_dBoarding, builtIn.dGetReal(20));
    // Guards the height check above: if the built-in height were 2400 too, it could not tell the
    // built-in settings from the project's.
    EXPECT_NE(builtIn.dGetReal(8), 2400.0);
}

TEST_F(RoofFixture, TheSurfaceRecordKeepsEveryFieldItsFormatStores)
{
    // The expectations change at the formats where a field joined the record. Where a format lacks
    // one, the flags choose the fallback: 159 gives five symbol points and no second symbol, 160
    // gives all eight and two.
    struct Case
    {
        const char* pszName;
        short nFormat;
        int nSymbol1, nSymbol2;
        bool bSymbol2Pos, bOutline, bClipHigherOwn, bTexture, bColour, bAutofit;
    } aCases[] = {
        {"before the plane's layer", 157, 5, 0, false, true, false, false, false, false},
        {"before symbol counts: five points", 159, 5, 0, false, true, false, false, false, false},
        {"symbol counts", 160, 8, 2, true, true, false, false, false, false},
        {"lower-roof clip follows the higher one", 274, 8, 2, true, true, false, false, false, false},
        {"own lower-roof clip", 275, 8, 2, true, true, true, false, false, false},
        {"before textures", 304, 8, 2, true, true, true, false, false, false},
        {"textures and kind", 305, 8, 2, true, true, true, true, false, false},
        {"colours", 392, 8, 2, true, true, true, true, true, false},
        {"autofit", 562, 8, 2, true, true, true, true, true, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // The document outlives the row, so the planes read back by the previous one must go
        // first; otherwise plane 0 would be the wrong plane.
        for (INT_PTR i = 0; i < doc.pGetRoofPlaneAr()->GetSize(); ++i)
            delete doc.pGetRoofPlaneAr()->GetAt(i);
        doc.pGetRoofPlaneAr()->RemoveAll();
        CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
        CRRoofSurface* pSurface = pAddSurface(pPlane);
        // Eight points exceed the five that older formats hold. The fifth is (4, 8), which is why
        // the y of entry 4 is checked for all formats.
        for (int i = 0; i < 8; ++i)
            pSurface->m_aSymbol1.Add(CGPoint(i, 2 * i));
        pSurface->m_aSymbol2.Add(CGPoint(7, 7));
        pSurface->m_aSymbol2.Add(CGPoint(8, 8));
        pSurface->m_Symbol2Pos = CGPoint(50, 60);
        pSurface->m_dPlaneAngle = 22.5;
        pSurface->m_bClipConn = 1;
        // Opposite to m_bClipConn, so that the two can be told apart: up to format 274 this flag
        // reads back as 1, from 275 as its own 0.
        pSurface->m_bClipHigher = 0;
        // Values here differ from what a reader falls back to, such as textured being true before
        // format 305, so a field that was not read shows up.
        pSurface->m_bTextured = false;
        pSurface->m_strTexture = "tiles.png";
        pSurface->m_nSurfaceKind = 1;
        pSurface->m_crColour = 0x123456;
        pSurface->m_nTransparency = 40;
        pSurface->m_bUseForAutofit = true;
        pSurface->m_aVisibleLines.Add(CGPoint(0, 0));
        pSurface->m_aVisibleLines.Add(CGPoint(1000, 0));
        pPlane->vSetLayer(4);

        // From here on only pRead and the returned planes may be used; pPlane and pSurface were
        // deleted by the round trip.
        CRRoofPlaneAr* pPlanes = pRoundTrip(c.nFormat);
        EXPECT_EQ(pPlanes->pGetPlane(0)->nGetLayer(), c.nFormat >= 158 ? 4 : 0);
        ASSERT_EQ(pPlanes->GetSize(), 1);
        CRRoofSurface* pRead = pPlanes->pGetPlane(0)->pGetSurface(0);
        ASSERT_NE(pRead, nullptr);
        EXPECT_EQ(pRead->m_pMyParent, pPlanes->pGetPlane(0));
        EXPECT_EQ(pRead->m_dPlaneAngle, 22.5);
        EXPECT_EQ(pRead->m_aSymbol1.GetSize(), c.nSymbol1);
        EXPECT_EQ(pRead->m_aSymbol1[4].y, 8.0);
        EXPECT_EQ(pRead->m_aSymbol2.GetSize(), c.nSymbol2);
        EXPECT_EQ(pRead->m_Symbol2Pos.x, c.bSymbol2Pos ? 50.0 : 0.0);
        EXPECT_EQ(pRead->m_Polygon.GetSize(), c.bOutline ? 4 : 0);
        EXPECT_EQ(pRead->m_bClipHigher, c.bClipHigherOwn ? 0 : 1);
        EXPECT_EQ(pRead->m_bTextured, !c.bTexture);
        EXPECT_EQ(pRead->m_strTexture, CString(c.bTexture ? "tiles.png" : ""));
        EXPECT_EQ(pRead->m_nSurfaceKind, c.bTexture ? 1 : 0);
        // Formats without a stored colour give 0xA00000 and no transparency, also at 305, where
        // the kind is already read as a ceiling.
        EXPECT_EQ(pRead->m_crColour, c.bColour ? 0x123456u : 0xA00000u);
        EXPECT_EQ(pRead->m_nTransparency, c.bColour ? 40 : 0);
        EXPECT_EQ(pRead->m_bUseForAutofit, c.bAutofit);
        // The lines and the base rest on the plane's own limit lines again.
        ASSERT_EQ(pRead->nGetLineCount(), 4);
        CRPlaneLimitLine* pFirst = pPlanes->pGetPlane(0)->m_LimitArea.pGetLine(0);
        // The reference must lead to the line object created by this load, which shows that it was
        // stored as a position and not as an address.
        EXPECT_EQ(pRead->m_pBase1Line, pFirst);
        EXPECT_EQ(pRead->m_pBase2Line, nullptr);
        EXPECT_EQ(pRead->pGetLine(2)->m_pLimitLine, pPlanes->pGetPlane(0)->m_LimitArea.pGetLine(2));
        // The surface touches this line twice, by its base and by its first edge, but is listed
        // there once.
        EXPECT_EQ(pFirst->aGetAssociatedSurfaces().GetSize(), 1);
        EXPECT_TRUE(pPlanes->pGetPlane(0)->bHasClosedOutline());
    }
}

TEST_F(RoofFixture, TheSurfaceRecordStartsAndEndsWhereTheFileFormatPutsItsFields)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface* pSurface = pAddSurface(pPlane);
    // Any nonzero value means set in memory, but one byte goes to the file: 0x101 is stored as
    // 0x01. A value such as 0x100 would be stored as 0.
    pSurface->m_bGetHeightP2 = 0x101; // only the low byte is stored
    pSurface->m_dPlaneAngle = 30.0;
    pSurface->m_nViewMask = 0x0A0B0C0D;
    pSurface->m_bSeparated = true;
    pSurface->m_bUseForAutofit = true;
    vStore(562, [&](CArchive& ar) { pSurface->Serialize(ar); });
    // Stops the test before the fixed offsets below could run past a short record.
    ASSERT_GT(aBytes.size(), 40u);
    // Base codes, the five flags as bytes, then heights and pitch.
    EXPECT_EQ(aBytes[0], 1);
    EXPECT_EQ(aBytes[2], 2);
    EXPECT_EQ(aBytes[5], 1);
    double dAngle = 0.0;
    // Two base codes of two bytes and five flag bytes make 9, two heights of eight bytes make 16,
    // so the pitch starts at byte 25. That offset is not aligned for a double, hence the copy.
    memcpy(&dAngle, &aBytes[9 + 16], sizeof dAngle);
    EXPECT_EQ(dAngle, 30.0);
    // ... and the last fields: view mask, separated, autofit.
    const size_t n = aBytes.size();
    EXPECT_EQ(aBytes[n - 1], 1);
    EXPECT_EQ(aBytes[n - 2], 1);
    // Counted from the end, past the two flag bytes: four bytes, lowest first, so 0x0A0B0C0D is
    // stored as 0D 0C 0B 0A.
    const std::vector<BYTE> aMask(aBytes.end() - 6, aBytes.end() - 2);
    EXPECT_EQ(aMask, (std::vector<BYTE> {0x0D, 0x0C, 0x0B, 0x0A}));
}

TEST_F(RoofFixture, WritingThePlaneArrayDropsWhatIsNotAPlane)
{
    pAddSquarePlane(0, 1000);
    auto* pStray = new CRPlaneLimitLine;
    // The stray goes in front and the null at the back, so both ends of the array have to be
    // cleaned around the one real plane.
    doc.pGetRoofPlaneAr()->InsertAt(0, pStray);
    doc.pGetRoofPlaneAr()->Add(nullptr);
    vStore(562, [&](CArchive& ar) { doc.pGetRoofPlaneAr()->Serialize(ar); });
    // The array lets go of the stray without deleting it, so it still belongs to the test.
    delete pStray;
    // Storing changes the live array, not just what is written, and the count in the first two
    // bytes already matches the cleaned array.
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(aBytes[0], 1);
    EXPECT_EQ(aBytes[1], 0);
}

TEST_F(RoofFixture, ReferencesReachSurfacesOfLaterPlanesAndNullOnesStayNull)
{
    CRRoofPlane* pFirst = pAddSquarePlane(0, 1000);
    CRRoofPlane* pSecond = pAddSquarePlane(2000, 1000);
    CRRoofSurface* pLow = pAddSurface(pFirst);
    CRRoofSurface* pHigh = pAddSurface(pSecond);
    pLow->m_bGetHeightP1 = 1;
    // The first plane refers to a surface of the second, which does not exist yet while the first
    // is being read. The reference can be turned into a pointer only once both planes are there.
    pLow->m_pGetHeightP1 = pHigh;
    // A surface line on a limit line of the other plane.
    pLow->pGetLine(1)->m_pLimitLine = pSecond->m_LimitArea.pGetLine(3);

    CRRoofPlaneIndex index;
    EXPECT_TRUE(pFirst->bMakeIndex(index, pSecond->m_LimitArea.pGetLine(3), 3, true));
    EXPECT_EQ(index.nGetPlane(), 1);
    EXPECT_EQ(index.nGetSurface(), -1);
    EXPECT_EQ(index.nGetLine(), 3);
    // The sevens mark an index that must stay untouched when the call fails.
    CRRoofPlaneIndex unchanged(7, 7, 7);
    EXPECT_FALSE(pFirst->bMakeIndex(unchanged, pSecond->m_LimitArea.pGetLine(3), 3, false));
    EXPECT_EQ(unchanged.nGetPlane(), 7);

    CRRoofPlaneAr* pPlanes = pRoundTrip(562);
    ASSERT_EQ(pPlanes->GetSize(), 2);
    CRRoofSurface* pReadLow = pPlanes->pGetPlane(0)->pGetSurface(0);
    CRRoofSurface* pReadHigh = pPlanes->pGetPlane(1)->pGetSurface(0);
    EXPECT_EQ(pReadLow->m_pGetHeightP1, pReadHigh);
    EXPECT_EQ(pReadLow->m_pGetHeightP2, nullptr);
    EXPECT_EQ(pReadLow->pGetLine(1)->m_pLimitLine, pPlanes->pGetPlane(1)->m_LimitArea.pGetLine(3));

    // Starts out non-null, so that the null set by an empty reference can be seen.
    CObject* pObject = pReadLow;
    // Three outcomes: all -1 is a valid reference to nothing and succeeds; plane 1 with neither
    // surface nor line fails; plane 2, with just planes 0 and 1 present, throws.
    EXPECT_TRUE(pPlanes->pGetPlane(0)->bResolveIndex(CRRoofPlaneIndex(-1, -1, -1), pObject, &doc, true));
    EXPECT_EQ(pObject, nullptr);
    EXPECT_FALSE(pPlanes->pGetPlane(0)->bResolveIndex(CRRoofPlaneIndex(1, -1, -1), pObject, &doc, true));
    EXPECT_AFX_THROW(pPlanes->pGetPlane(0)->bResolveIndex(CRRoofPlaneIndex(2, 0, -1), pObject, &doc, true), CInvalidArgException);
}

TEST_F(RoofFixture, PlaneIndexesResolveAgainstTheActiveProject)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface* pSurface = pAddSurface(pPlane);
    // A surface number other than -1 selects a surface, otherwise the line number counts along the
    // chain. Unlike bResolveIndex, pGetObject answers a plane number past the end with null and
    // does not throw.
    struct Case { const char* pszName; short nPlane, nSurface, nLine; CObject* pExpected; } aCases[] = {
        {"new reference", -1, -1, -1, nullptr},
        {"first surface", 0, 0, -1, pSurface},
        {"surface past the count", 0, 1, -1, nullptr},
        {"first limit line along the chain", 0, -1, 0, pPlane->m_LimitArea.pGetLine(0)},
        {"third limit line", 0, -1, 2, pPlane->m_LimitArea.pGetLine(2)},
        {"plane index equal to the count", 1, 0, -1, nullptr},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CRRoofPlaneIndex index(c.nPlane, c.nSurface, c.nLine);
        EXPECT_EQ(index.pGetObject(), c.pExpected);
        EXPECT_EQ(index.nGetIndexKind(), 2);
    }
    // An open chain answers no limit line.
    pPlane->m_LimitArea.pGetLine(3)->vSetNext(nullptr);
    EXPECT_EQ(CRRoofPlaneIndex(0, -1, 0).pGetObject(), nullptr);

    // Stored as three shorts in order.
    vStore(562, [](CArchive& ar) { CRRoofPlaneIndex(2, -1, 3).Serialize(ar); });
    // Each short has its low byte first, and -1 becomes FF FF, so the missing surface must be read
    // back as signed.
    const std::vector<BYTE> aExpected = {2, 0, 0xFF, 0xFF, 3, 0};
    EXPECT_EQ(aBytes, aExpected);
    CRRoofPlaneIndex read;
    EXPECT_TRUE(bLoad(562, [&](CArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.nGetPlane(), 2);
    EXPECT_EQ(read.nGetSurface(), -1);
    EXPECT_EQ(read.nGetLine(), 3);
}

TEST_F(RoofFixture, AnOversizedSurfaceIsListedInvalidWhenReadNotWhenSavedAndAKindOutOfRangeReadsAsRoof)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface* pSurface = pAddSurface(pPlane);
    pSurface->m_aVisibleLines.Add(CGPoint(0, 0));
    // An extent of 10000001 is too large for a valid surface, yet bHasSize accepts it in memory;
    // the reading step is what puts the surface on the invalid list.
    pSurface->m_aVisibleLines.Add(CGPoint(10000001.0, 0));
    pSurface->m_nSurfaceKind = 7;
    EXPECT_TRUE(pSurface->bHasSize());
    vStore(562, [&](CArchive& ar) { pSurface->Serialize(ar); });
    // Still empty after a plain save, so the single entry found later comes from the load.
    EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 0);
    CRRoofPlaneAr* pPlanes = pRoundTrip(562);
    CRRoofSurface* pRead = pPlanes->pGetPlane(0)->pGetSurface(0);
    EXPECT_EQ(pRead->m_nSurfaceKind, 0);
    ASSERT_EQ(doc.pGetInvalidObjects()->GetSize(), 1);
    // The list holds the newly read surface, not the one that was saved and has since been
    // deleted.
    EXPECT_EQ(doc.pGetInvalidObjects()->GetAt(0), pRead);
    doc.pGetInvalidObjects()->RemoveAll();
}

TEST_F(RoofFixture, ARecordOutsideTheProgramsDocumentIsNeitherWrittenNorRead)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface* pSurface = pAddSurface(pPlane);
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    pSurface->Serialize(ar);
    // Closing flushes the archive's buffer. Checked earlier, the length could be 0 even if the
    // surface had written something.
    ar.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(RoofFixture, SurfaceReferencesPointAtTheStartOfAnEdgeLine)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface* pSurface = pAddSurface(pPlane);
    std::unique_ptr<CRID> pId(pSurface->pGetID(CGPoint(1000.3, 999.8)));
    ASSERT_NE(pId, nullptr);
    EXPECT_EQ(pId->nGetPart(), 2);
    // An identifier counts as a reference to its surface from the moment it is made; the one
    // loaded below raises the count to 2.
    EXPECT_EQ(pSurface->nGetRefCount(), 1);
    EXPECT_EQ(pSurface->pGetID(CGPoint(500, 500)), nullptr);

    vStore(562, [&](CArchive& ar) { pId->Serialize(ar); });
    // Three shorts with the part first and the plane last; the surface and plane numbers are both
    // 0 here.
    const std::vector<BYTE> aExpected = {2, 0, 0, 0, 0, 0};
    EXPECT_EQ(aBytes, aExpected);
    CRIDRoofSurface read;
    EXPECT_TRUE(bLoad(562, [&](CArchive& ar) { read.Serialize(ar); }));
    CGPoint p;
    read.GetPnt(p);
    // The identifier gives the exact corner, not the slightly different point it was made from.
    EXPECT_EQ(p.x, 1000.0);
    EXPECT_EQ(p.y, 1000.0);
    EXPECT_EQ(pSurface->nGetRefCount(), 2);

    // A plane number outside the project ends the load.
    aBytes = {0, 0, 0, 0, 5, 0};
    // With one plane in the project, plane number 5 cannot be resolved. The error has to leave the
    // load rather than produce an identifier without a surface.
    CRIDRoofSurface bad;
    EXPECT_AFX_THROW(bLoad(562, [&](CArchive& ar) { bad.Serialize(ar); }), CInvalidArgException);

    std::unique_ptr<CRIndex> pIndex(pSurface->pNewIndex());
    auto* pPlaneIndex = dynamic_cast<CRRoofPlaneIndex*>(pIndex.get());
    ASSERT_NE(pPlaneIndex, nullptr);
    EXPECT_EQ(pPlaneIndex->pGetObject(), pSurface);
}

// A surface line refers to its limit line through the first plane's index:
// the plane's number, no surface, the line's number in its area; a limit line
// of another plane than the surface's reads back to that line, which then
// counts the surface among its own. No limit line is (-1, -1, -1).
TEST_F(RoofFixture, ASurfaceLineReadsBackTheLimitLineOfWhicheverPlaneItLiesOn)
{
    CRRoofPlane* pOwn = pAddSquarePlane(0, 1000);
    CRRoofPlane* pOther = pAddSquarePlane(2000, 1000);
    CRRoofSurface* pSurface = pAddSurface(pOwn);
    // Only a single line is stored and read here, so the planes stay alive and the result can be
    // compared with this pointer.
    CRPlaneLimitLine* pTheirs = pOther->m_LimitArea.pGetLine(2);
    struct Case
    {
        const char* pszName;
        CRPlaneLimitLine* pLimit;
        short anIndex[3];
    } aCases[] = {{"another plane's line", pTheirs, {1, -1, 2}}, {"no line", nullptr, {-1, -1, -1}}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        // Made for the surface but not appended to it, so the surface's own four lines stay as
        // they were.
        CRRoofSurfaceLine line(pSurface);
        line.vSetPnts(CGPoint(0, 0), CGPoint(1000, 0));
        line.m_pLimitLine = c.pLimit;
        vStore(562, [&](CArchive& ar) { line.Serialize(ar); });
        ASSERT_GE(aBytes.size(), 6u);
        short anStored[3];
        // The index closes the record, so its three shorts are taken from the end and the test
        // need not know what comes before.
        std::memcpy(anStored, aBytes.data() + aBytes.size() - 6, 6);
        EXPECT_EQ(anStored[0], c.anIndex[0]);
        EXPECT_EQ(anStored[1], c.anIndex[1]);
        EXPECT_EQ(anStored[2], c.anIndex[2]);
        CRRoofSurfaceLine read(pSurface);
        ASSERT_TRUE(bLoad(562, [&](CArchive& ar) { read.Serialize(ar); }));
        // Reading brings back only the numbers; this step looks them up in the document and sets
        // the pointer. It has to come after the planes are in place.
        read.vResolveRefs(&doc);
        EXPECT_EQ(read.m_pLimitLine, c.pLimit);
    }
    const CRObAr& aOn = pTheirs->aGetAssociatedSurfaces();
    EXPECT_NE(iFindInArray(aOn, pSurface), -1) << "the line knows the surface that rests on it";
}

// A truss linked by both ends is listed twice; unlinking one end takes one
// entry, the first, and tells where it stood; a truss not listed gives -1.
TEST(RoofSurfaceLineTrusses, RemovingATrussListedTwiceTakesOneEntry)
{
    CRTruss both, other, stranger;
    CRRoofSurfaceLine line;
    // Another truss stands first, so the expected position 1 cannot be mistaken for a default 0.
    line.vAddConnectedTruss(&other);
    line.vAddConnectedTruss(&both);
    line.vAddConnectedTruss(&both);
    EXPECT_EQ(line.nRemoveConnectedTruss(&both), 1);
    ASSERT_EQ(line.aGetConnectedTrusses().GetSize(), 2);
    EXPECT_EQ(line.aGetConnectedTrusses().GetAt(1), &both);
    EXPECT_EQ(line.nRemoveConnectedTruss(&stranger), -1);
    EXPECT_EQ(line.aGetConnectedTrusses().GetSize(), 2);
    // The line is emptied by hand, so that its destructor finds no trusses left to unlink.
    line.vForgetConnectedTrusses();
}

TEST_F(RoofFixture, CollectingSurfacesPassesManualPlanesOverUnlessAllAreAsked)
{
    CRRoofPlane* pAutomatic = pAddSquarePlane(0, 1000);
    CRRoofPlane* pManual = pAddSquarePlane(2000, 1000);
    CRRoofSurface* pA = pAddSurface(pAutomatic);
    CRRoofSurface* pB = pAddSurface(pAutomatic);
    CRRoofSurface* pM = pAddSurface(pManual);
    // Made manual after it has its surface; the flag alone decides whether the collection passes
    // it over.
    pManual->vSetManual();
    CObArray aSome, aAll;
    // The results follow the order of the planes and, within a plane, the order in which the
    // surfaces were added.
    vCollectSurfaces(&doc, false, aSome);
    vCollectSurfaces(&doc, true, aAll);
    ASSERT_EQ(aSome.GetSize(), 2);
    EXPECT_EQ(aSome[0], pA);
    EXPECT_EQ(aSome[1], pB);
    ASSERT_EQ(aAll.GetSize(), 3);
    EXPECT_EQ(aAll[2], pM);
    // Two surfaces keep a plane automatic.
    pAutomatic->vSetAutomatic(0);
    // The request for 0 had no effect, because a manual plane may carry only one surface.
    EXPECT_EQ(pAutomatic->m_bAutomatic, 1);
}

// A manual plane carries one surface: both ways of making a surface refuse
// a second, until the plane is automatic again; losing its last surface
// makes it automatic, and on request takes it out of the project.
TEST_F(RoofFixture, AManualPlaneKeepsOneSurfaceAndBecomesAutomaticWhenItLosesIt)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRPlaneLimitLine* pFirst = pPlane->m_LimitArea.pGetLine(0);
    pPlane->vSetManual();
    CRRoofSurface* pOnly = pPlane->pCreateSurfaceAt(pFirst->m_Pnt1);
    ASSERT_NE(pOnly, nullptr) << "the first surface of a manual plane";
    // A different edge from the first surface's, so the refusal comes from the one-surface rule
    // and not from the place being taken.
    EXPECT_EQ(pPlane->pCreateSurfaceAt(pPlane->m_LimitArea.pGetLine(1)->m_Pnt1), nullptr);
    EXPECT_EQ(pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(1), 30.0), nullptr);
    EXPECT_EQ(pPlane->nGetSurfaceCount(), 1) << "refusals change nothing";
    pPlane->vSetAutomatic(1);
    EXPECT_NE(pPlane->pAddSurface(pPlane->m_LimitArea.pGetLine(1), 30.0), nullptr);
    EXPECT_NE(pPlane->pCreateSurfaceAt(pPlane->m_LimitArea.pGetLine(2)->m_Pnt1), nullptr);
    ASSERT_EQ(pPlane->nGetSurfaceCount(), 3);

    // Emptied without the request it stays in the project, automatic.
    CRRoofPlane* pKept = pAddSquarePlane(2000, 1000);
    pKept->vSetManual();
    CRRoofSurface* pKeptSurface = pKept->pCreateSurfaceAt(pKept->m_LimitArea.pGetLine(0)->m_Pnt1);
    ASSERT_NE(pKeptSurface, nullptr);
    pKept->vRemoveSurface(pKeptSurface, false);
    // Removal only detaches the surface; deleting it is left to the caller.
    delete pKeptSurface;
    EXPECT_EQ(pKept->nGetSurfaceCount(), 0);
    EXPECT_EQ(pKept->m_bAutomatic, 1);
    ASSERT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 2);

    // With the request the emptied plane leaves the project.
    pPlane->vSetManual();
    // Goes backwards so that removals do not shift the surfaces still to come. The count is read
    // once before the loop, so the plane is not asked again after losing its last surface and
    // leaving the project.
    for (int i = pPlane->nGetSurfaceCount() - 1; i >= 0; --i)
    {
        CRRoofSurface* pSurface = pPlane->pGetSurface(i);
        pPlane->vRemoveSurface(pSurface, true);
        delete pSurface;
    }
    ASSERT_EQ(doc.pGetRoofPlaneAr()->GetSize(), 1);
    EXPECT_EQ(doc.pGetRoofPlaneAr()->GetAt(0), pKept);
}

TEST_F(RoofFixture, AMergedPlaneHandsOverItsSurfacesAndLinksItsLinesIntoTheChain)
{
    // Each plane gets half of one square: the keeper runs from (0, 0) to (1000, 1000), the other
    // back to (0, 0). Neither is closed alone; the shared end points let the four lines link into
    // one chain.
    auto* pKeeper = new CRRoofPlane;
    auto* pMerged = new CRRoofPlane;
    pKeeper->vAdd(&doc);
    pMerged->vAdd(&doc);
    CRPlaneLimitLine* pLine = nullptr;
    pKeeper->nAddLine(CGPoint(0, 0), CGPoint(1000, 0), pLine);
    pKeeper->nAddLine(CGPoint(1000, 0), CGPoint(1000, 1000), pLine);
    // The other half runs the same way round from the keeper's end.
    pMerged->nAddLine(CGPoint(1000, 1000), CGPoint(0, 1000), pLine);
    pMerged->nAddLine(CGPoint(0, 1000), CGPoint(0, 0), pLine);
    CRRoofSurface* pSurface = new CRRoofSurface(pMerged, &doc);
    pMerged->vTakeSurface(pSurface);

    pMerged->vMoveContentsTo(pKeeper);
    EXPECT_EQ(pMerged->nGetSurfaceCount(), 0);
    EXPECT_EQ(pMerged->nGetLimitLineCount(), 0);
    EXPECT_EQ(pKeeper->pGetSurface(0), pSurface);
    // The surface itself moves and is not copied, so its parent has to be changed along with the
    // lists.
    EXPECT_EQ(pSurface->m_pMyParent, pKeeper);
    EXPECT_EQ(pKeeper->nGetLimitLineCount(), 4);
    EXPECT_TRUE(pKeeper->bHasClosedOutline());

    // A copied surface line follows the copies and forgets a truss that
    // was not copied.
    // A truss the copy did not take along; it outlives the line, which
    // unlinks its trusses when it goes.
    CRTruss notCopied;
    CRRoofSurfaceLine line(pSurface);
    line.m_pLimitLine = pKeeper->m_LimitArea.pGetLine(1);
    line.vAddConnectedTruss(&notCopied);
    CRRoofSurfaceLine copy;
    copy.vCopyFrom(line);
    CRRoofSurface surfaceCopy;
    CRPlaneLimitLine limitCopy;
    // The arrays run in parallel: what stands at a position in aOld is replaced by the entry at
    // the same position in aNew. The truss is in neither, so the copy drops it.
    CObArray aOld, aNew;
    aOld.Add(pSurface);
    aNew.Add(&surfaceCopy);
    aOld.Add(pKeeper->m_LimitArea.pGetLine(1));
    aNew.Add(&limitCopy);
    copy.vUpdateRefs(aOld, aNew);
    EXPECT_EQ(copy.m_pSurface, &surfaceCopy);
    EXPECT_EQ(copy.m_pLimitLine, &limitCopy);
    EXPECT_EQ(copy.aGetConnectedTrusses().GetSize(), 0);
    // Updating the copy must leave the line it was made from alone, including its truss.
    EXPECT_EQ(line.aGetConnectedTrusses().GetSize(), 1);
}

TEST_F(RoofFixture, TheDebugDumpListsTheOutlineAndThenTheEdgeLines)
{
    CRRoofPlane* pPlane = pAddSquarePlane(0, 1000);
    CRRoofSurface* pSurface = pAddSurface(pPlane);
    // Cuts the outline to two points while the four edge lines stay, so the two parts of the dump
    // have different lengths: 2 points plus 2 ends for each of 4 lines, 10 entries.
    pSurface->m_Polygon.SetSize(2);
    pSurface->m_Polygon[1].z = 2500.25;
    CWinApp app("roof test");
    CWnd frame;
    app.m_pMainWnd = &frame;
    CRTraceSettings settings;
    settings.m_nUnit = CRTraceSettings::UNIT_FILE;
    vAttachTraceFrame(&frame, &settings);
    // Buffered traces can be read back as text. The buffer is shared by the whole program, so each
    // dump clears it first and the test empties it at the end.
    vSetTraceBuffering(true);
    const auto aDump = [&](int nMode) {
        rGetTraceBuffer().RemoveAll();
        pSurface->vDebugPrint(nMode);
        std::vector<CString> a;
        for (INT_PTR i = 0; i < rGetTraceBuffer().GetSize(); ++i)
            a.push_back(rGetTraceBuffer()[i]);
        return a;
    };
    const std::vector<CString> aFull = aDump(9);
    ASSERT_EQ(aFull.size(), 2u + 2u * 4u);
    EXPECT_EQ(aFull[0], CString("   Polygonpunkt 0  x=0.000000 y=0.000000 z=0.000000\n"));
    EXPECT_EQ(aFull[1], CString("   Polygonpunkt 1  x=1000.000000 y=0.000000 z=2500.250000\n"));
    EXPECT_EQ(aFull[2], CString("   m_Pnt1:  x = 0.000000  y = 0.000000  z = 0.000000\n"));
    EXPECT_EQ(aFull[3], CString("   m_Pnt2:  x = 1000.000000  y = 0.000000  z = 0.000000\n"));
    // Mode -1 prints the same as 9. Mode 30 lists the outline alone with one decimal, where
    // 2500.25 comes out as 2500.2, and mode 3 prints nothing.
    EXPECT_EQ(aDump(-1), aFull);
    const std::vector<CString> aShort = aDump(30);
    ASSERT_EQ(aShort.size(), 2u);
    EXPECT_EQ(aShort[1], CString("   Polygonpunkt 1  x=1000.0 y=   0.0 z=2500.2\n"));
    EXPECT_TRUE(aDump(3).empty());
    vSetTraceBuffering(false);
    // The frame and settings are local to this test, so the trace must let go of them before they
    // are destroyed.
    vAttachTraceFrame(nullptr, nullptr);
    rGetTraceBuffer().RemoveAll();
    app.m_pMainWnd = nullptr;
}

} // namespace kvroofsurfacetest

TEST(RoofSurfaceDefaults, ASurfaceMadeForReadingStartsFromZeroNotFromWhateverMemoryHeld)
{
    // Readers make surfaces with the default constructor and fill only the
    // fields their format stores; the rest must not be left to chance.
    alignas(CRRoofSurface) unsigned char aStorage[sizeof(CRRoofSurface)];
    // A nonzero fill makes a member the constructor forgets show up as something other than 0;
    // fresh memory might happen to be zero and hide it.
    std::memset(aStorage, 0xBE, sizeof aStorage);
    // Builds the surface inside the filled storage without allocating. The missing parentheses
    // matter: they could let the language zero the object first for some classes.
    auto* pSurface = new (aStorage) CRRoofSurface;
    EXPECT_EQ(pSurface->m_bClipHigher, 0);
    EXPECT_EQ(pSurface->m_bClipWall, 0);
    EXPECT_EQ(pSurface->m_bVirtual, false);
    EXPECT_EQ(pSurface->m_bSeparated, false);
    EXPECT_EQ(pSurface->m_nSurfaceKind, 0);
    EXPECT_EQ(pSurface->m_dPlaneAngle, 0.0);
    EXPECT_EQ(pSurface->m_crColour, 0u);
    // The storage is a local array, so the destructor is called by hand; delete would try to free
    // memory that was never allocated.
    pSurface->~CRRoofSurface();
}
