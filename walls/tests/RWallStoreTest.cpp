// Walls in the project file: every field across the format versions that
// added it, the links that come back as walls, wall-point references and
// the walls that loading drops or lists as invalid.
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/tests/ExpectAfxThrow.h"
#include "script/RScriptOut.h"
#include "walls/tests/RWallTestSupport.h"

#include <functional>

namespace {

// Each test stores a wall or a wall reference through the document's archive helpers in a chosen
// format and compares what the read brings back. The document has to stay the same between the two
// steps, because wall types and walls are stored as indexes into its lists.
class WallStoreTest : public WallDocTest
{
protected:
    // Every stored field away from its constructor value.
    void vFill(CRWall& wall)
    {
        // The record holds the type's place in the document's list, so the type has to be one of
        // the document's own. m_pCavity stands at index 1, which a type lost and replaced by the
        // first one would not match.
        wall.pWallType = m_pCavity;
        wall.bOpen = 1;
        wall.PntStart = CGPoint(10.0, 20.0);
        wall.PntEnd = CGPoint(5010.0, 20.0);
        // The first index is the end of the wall, the second the edge: 0 for the lower and 1 for
        // the upper. All four values differ, so a swap of ends or edges shows.
        wall.dZ[0][0] = 11.0, wall.dZ[0][1] = 2411.0, wall.dZ[1][0] = 12.0, wall.dZ[1][1] = 2412.0;
        wall.nRef = 4;
        wall.nDir = 1;
        wall.dRefOffset = 15.0;
        wall.vSetLayer(3);
        wall.bCutTruss = 1;
        wall.nHeightFromRoof = -1;
        wall.dTolerance = 7.5;
        wall.bSupporting = 0;
        wall.nCategory = 5;
        wall.dPlateDiff = 40.0;
        wall.bGableStrap[0] = 1, wall.nGableStraps[0] = 3, wall.bGableStrap[1] = 1, wall.nGableStraps[1] = 4;
        wall.bPlateStrap = 1, wall.nPlateStraps = 6;
        wall.PrintColor.vSet(0x102030);
        wall.PrintColor.vSetUse(true);
        wall.vSetViewMask(5);
        wall.bGableBracket = 0;
        for (short n = 0; n < 2; ++n)
        {
            // Adding n keeps the two ends apart: the angles are 45 and 46, the plate extensions 30
            // and 31.
            wall.bGlobalAngle[n] = 1;
            wall.dEndAngle[n] = 45.0 + n;
            wall.dPlateExt[n] = 30.0 + n;
        }
    }

    // The same format number drives the store and the load, so both take the same branches of
    // Serialize. The result stays owned by the fixture and must not be deleted by the caller. A
    // failed load is only recorded with EXPECT, since ASSERT needs a function that returns void;
    // the pointer comes back either way.
    CRWall* pRoundTrip(CRWall& wall, short nFormat)
    {
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { wall.Serialize(ar); });
        auto* pRead = new CRWall;
        m_aRead.push_back(std::unique_ptr<CRWall>(pRead));
        EXPECT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { pRead->Serialize(ar); }));
        return pRead;
    }

    // Holds the walls by pointer, so references from earlier round trips stay valid when a later
    // one makes the vector grow.
    std::vector<std::unique_ptr<CRWall>> m_aRead;
};

TEST_F(WallStoreTest, TheCurrentFormatKeepsEveryStoredField)
{
    CRWall wall;
    vFill(wall);
    const CRWall& r = *pRoundTrip(wall, 589);
    EXPECT_EQ(r.pWallType, m_pCavity);
    EXPECT_EQ(r.bOpen, 1);
    ExpectNear2D(r.PntEnd, 5010.0, 20.0);
    EXPECT_EQ(r.dZ[0][0], 11.0);
    EXPECT_EQ(r.dZ[1][1], 2412.0);
    EXPECT_EQ(r.nRef, 4);
    EXPECT_EQ(r.nDir, 1);
    EXPECT_EQ(r.dRefOffset, 15.0);
    EXPECT_EQ(const_cast<CRWall&>(r).nGetLayer(), 3);
    EXPECT_EQ(r.bCutTruss, 1);
    EXPECT_EQ(r.nHeightFromRoof, -1);
    EXPECT_EQ(r.dTolerance, 7.5);
    EXPECT_EQ(r.bSupporting, 0);
    EXPECT_EQ(r.nCategory, 5);
    EXPECT_EQ(r.dPlateDiff, 40.0);
    EXPECT_EQ(r.nGableStraps[1], 4);
    EXPECT_EQ(r.nPlateStraps, 6);
    EXPECT_TRUE(r.bIsGableStrapSet(2));
    EXPECT_TRUE(r.PrintColor.bEquals(wall.PrintColor));
    EXPECT_EQ(const_cast<CRWall&>(r).nGetViewMask(), 5);
    EXPECT_EQ(r.bGableBracket, 0);
    EXPECT_EQ(r.dEndAngle[1], 46.0);
    EXPECT_EQ(r.dPlateExt[0], 30.0);
    EXPECT_EQ(r.bGlobalAngle[0], 1);
    EXPECT_TRUE(r.bIsEndClosed(0));
}

TEST_F(WallStoreTest, OlderFormatsLeaveOutWhatTheyDidNotHold)
{
    CRWall wall;
    vFill(wall);

    // Before 150 only the upper edges were stored.
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { wall.Serialize(ar); });
    {
        // A hand-made record of format 149: no lower edges, stop after nDir.
        CMemFile file;
        {
            // The archive buffers what it writes. The inner scope ends it, and so flushes it to
            // the file, before the length is taken below.
            CArchive ar(&file, CArchive::store);
            ar << (short)1 << (BYTE)0;
            for (int n = 0; n < 2; ++n)
            {
                // No document is attached to this archive, so the point is told the format
                // directly.
                CGPoint(100.0 * n, 0.0).vSerializeFormat(ar, 149);
                // One height for each end, 2400 and 2401, where the record of format 176 further
                // down has two.
                ar << (short)-1 << (BYTE)0 << (short)0 << 2400.0 + n << (BYTE)0 << 90.0 << 0.0;
            }
            ar << (short)1 << (short)2;
        }
        std::vector<BYTE> aOld((size_t)file.GetLength());
        // Writing left the position at the end of the file; without the seek the read would return
        // nothing.
        file.SeekToBegin();
        file.Read(aOld.data(), (UINT)aOld.size());
        CRWall read;
        EXPECT_TRUE(bLoadFromDoc(m_doc, 149, aOld, [&](CArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.pWallType, m_pCavity);
        EXPECT_EQ(read.dZ[0][0], 0.0);
        EXPECT_EQ(read.dZ[1][0], 0.0);
        EXPECT_EQ(read.dZ[1][1], 2401.0);
        EXPECT_EQ(read.dRefOffset, 0.0);
        EXPECT_TRUE(read.bIsSupporting());
    }

    // 151 stops after nDir: offset, layer and supporting keep their defaults.
    const CRWall& r151 = *pRoundTrip(wall, 151);
    // The wall was filled with offset 15, layer 3 and supporting 0, so these defaults show that
    // none of the three went through the file.
    EXPECT_EQ(r151.dRefOffset, 0.0);
    EXPECT_EQ(const_cast<CRWall&>(r151).nGetLayer(), 0);
    EXPECT_TRUE(r151.bIsSupporting());

    // At 176 the roof switch is one byte read as 0 or 1; from 177 it is -1 again.
    wall.nHeightFromRoof = -1;
    EXPECT_EQ(pRoundTrip(wall, 177)->nHeightFromRoof, -1);

    // Below 331: no plate difference, straps, colour, view mask or bracket flag.
    const CRWall& r330 = *pRoundTrip(wall, 330);
    EXPECT_EQ(r330.dPlateDiff, 0.0);
    EXPECT_EQ(r330.nPlateStraps, 0);
    EXPECT_FALSE(r330.PrintColor.bUse);
    // 3 is what a wall has when the mask is not read; the filled value was 5.
    EXPECT_EQ(const_cast<CRWall&>(r330).nGetViewMask(), 3);
    EXPECT_EQ(r330.bGableBracket, 1);
    EXPECT_EQ(r330.nCategory, 0);
    EXPECT_EQ(r330.nHeightFromRoof, -1);
}

TEST_F(WallStoreTest, TheRoofSwitchOfFormat176IsOneByte)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << (short)0 << (BYTE)0;
        for (int n = 0; n < 2; ++n)
        {
            CGPoint(100.0 * n, 0.0).vSerializeFormat(ar, 176);
            ar << (short)-1 << (BYTE)0 << (short)0 << 2400.0 << 0.0 << (BYTE)0 << 90.0 << 0.0;
        }
        // After reference and side come the offset, the layer, the truss cut, the roof switch and
        // the tolerance. The switch is written as 7 to show that a nonzero byte comes back as 1
        // and not as its own value.
        ar << (short)1 << (short)2 << 5.0 << (short)2 << (BYTE)1 << (BYTE)7 << 12.0;
    }
    std::vector<BYTE> aBytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(aBytes.data(), (UINT)aBytes.size());
    CRWall read;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 176, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.nHeightFromRoof, 1);
    EXPECT_EQ(read.dTolerance, 12.0);
    EXPECT_EQ(read.bCutTruss, 1);
}

TEST_F(WallStoreTest, AWallTypeIndexOutsideTheListEndsTheRead)
{
    CRWall wall;
    vFill(wall);
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { wall.Serialize(ar); });
    // The record begins with the type index as a short, low byte first. Changing that byte turns
    // index 1 into 7, past the end of the type list, and the read has to throw instead of reaching
    // outside it.
    aBytes[0] = 7;
    CRWall read;
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { read.Serialize(ar); }), CException);
}

// A wall made while the project had no current wall type is stored with the
// index -1 and read back without a type, everything else as it was.
TEST_F(WallStoreTest, AWallWithoutATypeComesBackWithoutOne)
{
    CRWall wall;
    vFill(wall);
    wall.pWallType = nullptr;
    const CRWall& read = *pRoundTrip(wall, 589);
    EXPECT_EQ(read.pWallType, nullptr);
    // One field from early in the record and two from later on: had the missing type shifted the
    // read, these would no longer match.
    EXPECT_EQ(read.PntEnd.x, 5010.0);
    EXPECT_EQ(read.dPlateDiff, 40.0);
    EXPECT_EQ(read.bGableBracket, 0);
}

TEST_F(WallStoreTest, TheWallArrayBringsLinksBackAsWalls)
{
    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    CRWall* c = pAddWall(500, 0, 500, -800);
    // One call ties both walls: end 1 of a to b and end 0 of b to a, as the checks after the load
    // show.
    a->vLinkTo(1, b);
    // c starts at x 500, in the middle of a, so it links to the side of a and not to one of its
    // ends. The list of attached walls in a is filled separately.
    c->bSetSideLink(0, a);
    a->arAttached.Add(c);

    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { m_doc.pGetWallAr()->Serialize(ar); });
    // Clears the fixture before the load, so the checks below go through the loaded array and not
    // through a, b and c. GoogleTest calls TearDown again after the test body, so it has to bear a
    // second call.
    TearDown();
    EXPECT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { m_doc.pGetWallAr()->Serialize(ar); }));
    CRWallAr& aWalls = *m_doc.pGetWallAr();
    ASSERT_EQ(aWalls.GetSize(), 3);
    auto* ra = static_cast<CRWall*>(aWalls[0]);
    auto* rb = static_cast<CRWall*>(aWalls[1]);
    auto* rc = static_cast<CRWall*>(aWalls[2]);
    EXPECT_EQ(ra->pGetLink(1), rb);
    EXPECT_EQ(rb->pGetLink(0), ra);
    EXPECT_EQ(ra->nGetLinkType(1), CRWall::LINK_END);
    EXPECT_EQ(rc->pGetLink(0), ra);
    EXPECT_EQ(rc->nGetLinkType(0), CRWall::LINK_SIDE);
    ASSERT_EQ(ra->arAttached.GetSize(), 1);
    EXPECT_EQ(ra->arAttached[0], rc);
    EXPECT_EQ(ra->pGetLink(0), nullptr);
}

TEST_F(WallStoreTest, WallPointReferencesStoreTheWallByIndex)
{
    pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000, 1000);
    CRIDWall ref(1, 2, 0, b);
    std::vector<BYTE> aBytes = aStoreInDoc(m_doc, 589, [&](CArchive& ar) { ref.Serialize(ar); });
    ASSERT_EQ(aBytes.size(), 8u);
    // The wall index begins at byte 4; b is the second wall, hence 1. The end of this test puts a
    // bad index at the same place.
    EXPECT_EQ(aBytes[4], 1);

    CRIDWall read;
    EXPECT_TRUE(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
    EXPECT_EQ(read.pGetWall(), b);
    EXPECT_EQ(read.nGetPntKind(), 2);
    EXPECT_EQ(read.nGetLayer(), 0);
    // Loading a reference also enters it in the list the wall keeps of its references.
    EXPECT_GE(iFindInArray(b->m_aRefs, &read), 0);

    // Before 152 the layer is not stored: corners 2 and 3 are of layer 0,
    // everything else of the whole wall.
    struct Case { short nKind; short nLayer; };
    for (const Case c : {Case{3, 0}, Case{2, 0}, Case{5, -1}, Case{0, -1}})
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << (short)0 << c.nKind << (short)0;
        }
        std::vector<BYTE> aOld((size_t)file.GetLength());
        file.SeekToBegin();
        file.Read(aOld.data(), (UINT)aOld.size());
        CRIDWall old;
        EXPECT_TRUE(bLoadFromDoc(m_doc, 151, aOld, [&](CArchive& ar) { old.Serialize(ar); }));
        EXPECT_EQ(old.nGetLayer(), c.nLayer) << c.nKind;
    }

    // Only two walls exist, so index 9 has to end the read with an exception.
    aBytes[4] = 9;
    CRIDWall bad;
    EXPECT_AFX_THROW(bLoadFromDoc(m_doc, 589, aBytes, [&](CArchive& ar) { bad.Serialize(ar); }), CException);
}

TEST_F(WallStoreTest, OverlongWallsAreListedAndShortOnesDropped)
{
    CRWall longest;
    vFill(longest);
    // Starting at the origin makes the length equal to the x of the end point, so the limit can be
    // met exactly: 10000000 still passes, one more is listed.
    longest.PntStart = CGPoint(0, 0);
    longest.PntEnd = CGPoint(10000000.0, 0);
    pRoundTrip(longest, 589);
    EXPECT_EQ(m_doc.pGetInvalidObjects()->GetSize(), 0);
    longest.PntEnd = CGPoint(10000001.0, 0);
    CRWall* pRead = pRoundTrip(longest, 589);
    EXPECT_GE(iFindInArray(*m_doc.pGetInvalidObjects(), pRead), 0);
    // The list holds a plain pointer to a wall that m_aRead owns, so it is emptied before that
    // wall is freed.
    m_doc.pGetInvalidObjects()->RemoveAll();

    CRWall* a = pAddWall(0, 0, 1000, 0);
    CRWall* b = pAddWall(1000, 0, 1000.5, 0);
    a->vLinkTo(1, b);
    vRemoveShortWalls(*m_doc.pGetWallAr(), &m_doc);
    ASSERT_EQ(m_doc.pGetWallAr()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetWallAr()->GetAt(0), a);
    // Dropping b, which is 0.5 long, also frees the end of a that was linked to it.
    EXPECT_FALSE(a->bIsLinked(1));
}

TEST_F(WallStoreTest, AccessorsFollowTheWallKind)
{
    CRWall* a = pAddWall(0, 0, 0, 1000);
    EXPECT_NEAR(a->dGetAngle(), 90.0, 1e-9);
    // A wall without length has no direction; the angle is then given as 0.
    a->PntEnd = a->PntStart;
    EXPECT_EQ(a->dGetAngle(), 0.0);

    m_pSingle->m_nKind = CRWallType::KIND_FIREWALL;
    EXPECT_TRUE(a->bHeightFromRoof());
    EXPECT_FALSE(a->bIsBearing());
    // An explicit 0 overrides the wall type, which by itself made the firewall follow the roof.
    a->nHeightFromRoof = 0;
    EXPECT_FALSE(a->bHeightFromRoof());
    m_pSingle->m_nKind = CRWallType::KIND_OUTER;
    EXPECT_TRUE(a->bIsOuterWall());
    EXPECT_TRUE(a->bIsBearing());
    a->bOpen = 1;
    EXPECT_FALSE(a->bIsBearing());

    // A wall has only ends 0 and 1. Setting a link at 2 is ignored and leaves both ends free.
    a->vSetLink(2, CRWall::LINK_END, a);
    EXPECT_EQ(a->pGetLink(0), nullptr);
    EXPECT_EQ(a->pGetLink(1), nullptr);
    // References 1 to 4 mirror to 5 minus their value, so 1 becomes 4 and 2 becomes 3, while 0
    // stays.
    for (auto [nRef, nMirrored] : {std::pair{0, 0}, {1, 4}, {2, 3}, {3, 2}, {4, 1}})
    {
        a->nRef = (short)nRef;
        a->vMirrorRefSide();
        EXPECT_EQ(a->nRef, nMirrored);
    }
    EXPECT_FALSE(a->bIsEditablePnt(1, 5));
    EXPECT_TRUE(a->bIsEditablePnt(0, 5));
    EXPECT_FALSE(a->bIsEditablePnt(0, 3));
    EXPECT_EQ(a->nGetTypeIndex(), 0);

    CString strText;
    m_pSingle->m_nConstruction = 1;
    m_pSingle->m_bMasonryAbove = true;
    // The wall is still open from the step above and so not bearing, yet it gets a text: that
    // depends on bSupporting, not on bIsBearing.
    EXPECT_TRUE(a->bGetBearingText(false, strText));
    EXPECT_EQ(strText, CString("3.5N/mm\xB2 Blockwork Masonry Above"));
    m_pSingle->m_nConstruction = 4;
    EXPECT_TRUE(a->bGetBearingText(false, strText));
    EXPECT_EQ(strText, CString("Timber Frame"));
    a->bSupporting = 0;
    EXPECT_FALSE(a->bGetBearingText(false, strText));
    // The text of the previous call is cleared when there is none to give.
    EXPECT_TRUE(strText.IsEmpty());
}

} // namespace

namespace {

// The design script gives each wall its type, reference, side, the offset
// only when there is one (six decimals and ".2"), and both ends with their
// raw heights.
TEST_F(WallStoreTest, TheDesignScriptCarriesEachWallsTypeSidesAndEnds)
{
    // An offset of 0.05 counts as none and writes no offset line, although it is not zero.
    struct Case { double dOffset; const char* pszExpected; } aCases[] = {
        {0.05, "SetWallType \"Single\"\nSetWallRef 1\nSetWallDir 2\n"
               "StartWall 0.00,0.00,0.00,2400.00\nEndWall 1000.00,0.00,0.00,2650.50\n"},
        {25.0, "SetWallType \"Single\"\nSetWallRef 1\nSetWallDir 2\nSetWallRefOffset 25.000000.2\n"
               "StartWall 0.00,0.00,0.00,2400.00\nEndWall 1000.00,0.00,0.00,2650.50\n"},
    };
    CRWall* pWall = pAddWall(0, 0, 1000, 0);
    pWall->vSetZ(1, CRWall::LEVEL_UPPER, 2650.5);
    for (const Case& c : aCases)
    {
        pWall->dRefOffset = c.dOffset;
        // A new output for each case, so that the text of the first does not run into the second.
        CRScriptOut out;
        pWall->vWriteScript(out);
        EXPECT_EQ(out.strGetText(), CString(c.pszExpected)) << c.dOffset;
    }
}

} // namespace
