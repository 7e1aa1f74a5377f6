// Openings: the stored record across format versions for all three kinds,
// project defaults, assignment, corner references and the invalid-object list.
#include "app/KapDoc.h"
#include "core/tests/DocArchiveSupport.h"
#include "platform/afx/AfxException.h"
#include "project/RCommon.h"
#include "walls/ROpening.h"

#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Runs openings through Serialize at chosen format numbers, then checks what was written and what
// comes back. A typical test fills an opening, turns it into bytes with Store, reads them into a
// fresh object with Load and compares the two. Both helpers need a CKapDoc and the same format
// number, because the format decides which fields are in the record. Other tests need no archive
// and check construction, assignment and the outline directly.
constexpr short nCurrentFormat = 589;

// The opening is not const because the same Serialize both writes and reads.
template <class T> std::vector<BYTE> Store(CKapDoc& doc, T& opening, short nFormat)
{
    return aStoreInDoc(doc, nFormat, [&](CArchive& ar) { opening.Serialize(ar); });
}

// The bytes are taken by value, so each load works on its own copy and a test can use its record
// again.
template <class T> bool Load(CKapDoc& doc, T& opening, std::vector<BYTE> bytes, short nFormat)
{
    return bLoadFromDoc(doc, nFormat, bytes, [&](CArchive& ar) { opening.Serialize(ar); });
}

// Picks values that differ from the defaults, so a field skipped on load shows up: the view mask
// is 5 where a new opening has 3, and automatic truss marks are off where they default to on.
void MakeUnusual(CROpening& o)
{
    o.m_PntOrigin = CGPoint(100.0, 200.0, 0.0);
    o.m_dAngle = 30.0;
    o.m_nLevel = CROpening::LEVEL_RAFTERS;
    o.m_dWidth = 900.0;
    o.m_dHeight = 1500.0;
    o.m_bLoading = false;
    o.m_nIntersectMode = CROpening::INTERSECT_SPLIT;
    o.m_nPlacement = CROpening::PLACEMENT_SPACED;
    o.m_bSideOfOpening = false;
    o.m_bTrimmer = false;
    o.m_bManual = true;
    o.m_bAutoTrussMarks = false;
    o.m_bDormer = true;
    o.m_dCeilingHeight = 2400.0;
    o.m_bUseForDecking = true;
    o.m_bCrashDeck = true;
    o.m_dCrashDeckGap = 25.0;
    // Only the first and last parts of the GUID are set, so a copy that is cut short or shifted no
    // longer compares equal.
    o.m_CrashDeckType.Data1 = 0x12345678;
    o.m_CrashDeckType.Data4[7] = 0x9A;
    o.m_dCrashDeckZ = 310.0;
    o.m_nViewMask = 5;
    o.vSetLayer(3);
    // The corners are worked out from the origin and size, so this has to follow those
    // assignments.
    o.vMakeOutline();
}

// Leaves out the layer, view mask and outline, which callers check themselves; assignment, for
// one, does not carry the layer over. EXPECT is used throughout, so one run reports each field
// that differs.
void ExpectSameStoredFields(const CROpening& a, const CROpening& b)
{
    EXPECT_TRUE(a.m_PntOrigin.bEqual(b.m_PntOrigin));
    EXPECT_DOUBLE_EQ(a.m_dAngle, b.m_dAngle);
    EXPECT_EQ(a.m_nLevel, b.m_nLevel);
    EXPECT_DOUBLE_EQ(a.m_dWidth, b.m_dWidth);
    EXPECT_DOUBLE_EQ(a.m_dHeight, b.m_dHeight);
    EXPECT_EQ(a.m_bLoading, b.m_bLoading);
    EXPECT_EQ(a.m_nIntersectMode, b.m_nIntersectMode);
    EXPECT_EQ(a.m_nPlacement, b.m_nPlacement);
    EXPECT_EQ(a.m_bSideOfOpening, b.m_bSideOfOpening);
    EXPECT_EQ(a.m_bTrimmer, b.m_bTrimmer);
    EXPECT_EQ(a.m_bManual, b.m_bManual);
    EXPECT_EQ(a.m_bAutoTrussMarks, b.m_bAutoTrussMarks);
    EXPECT_EQ(a.m_bDormer, b.m_bDormer);
    EXPECT_DOUBLE_EQ(a.m_dCeilingHeight, b.m_dCeilingHeight);
    EXPECT_EQ(a.m_bUseForDecking, b.m_bUseForDecking);
    EXPECT_EQ(a.m_bCrashDeck, b.m_bCrashDeck);
    EXPECT_DOUBLE_EQ(a.m_dCrashDeckGap, b.m_dCrashDeckGap);
    EXPECT_TRUE(IsEqualGUID(a.m_CrashDeckType, b.m_CrashDeckType));
    EXPECT_DOUBLE_EQ(a.m_dCrashDeckZ, b.m_dCrashDeckZ);
}

TEST(OpeningModel, CurrentFormatKeepsEveryStoredField)
{
    CKapDoc doc;
    CROpening saved;
    MakeUnusual(saved);
    std::vector<BYTE> bytes = Store(doc, saved, nCurrentFormat);
    CROpening loaded;
    ASSERT_TRUE(Load(doc, loaded, bytes, nCurrentFormat));
    ExpectSameStoredFields(saved, loaded);
    EXPECT_EQ(loaded.nGetLayer(), 3);
    EXPECT_EQ(loaded.m_nViewMask, 5);
    // ASSERT stops the test here if corners are missing, before index 2 is read.
    ASSERT_EQ(loaded.m_Outline.GetSize(), 4);
    EXPECT_TRUE(loaded.m_Outline[2].bEqual(saved.m_Outline[2]));
}

TEST(OpeningModel, OldFormatWithSiteCutLoadsAsInactiveAndEndsAfterTheManualFlag)
{
    CKapDoc doc;
    CROpening saved;
    MakeUnusual(saved);
    // The placement is still SPACED from MakeUnusual, so the INACTIVE expected after loading comes
    // from the old format's handling and not from a plain round trip.
    saved.m_nIntersectMode = CROpening::INTERSECT_SITE_CUT;
    std::vector<BYTE> bytes = Store(doc, saved, 250);
    CROpening loaded;
    ASSERT_TRUE(Load(doc, loaded, bytes, 250));
    EXPECT_EQ(loaded.m_nIntersectMode, CROpening::INTERSECT_SITE_CUT);
    EXPECT_EQ(loaded.m_nPlacement, CROpening::PLACEMENT_INACTIVE);
    EXPECT_TRUE(loaded.m_bManual);
    // Nothing after the manual flag is in the record: the later fields keep their defaults.
    EXPECT_TRUE(loaded.m_bAutoTrussMarks);
    EXPECT_FALSE(loaded.m_bDormer);
    EXPECT_FALSE(loaded.m_bCrashDeck);
    EXPECT_EQ(loaded.m_nViewMask, 3);
}

// Each row gives a format and the fields that must survive it. At 511, for example, the dormer,
// decking and crash deck values return but the deck level stays 0.0; at 519 it returns as 310.0.
// Rows 470 and 471 pin the dormer flag to a single format step.
TEST(OpeningModel, FieldsAppearWithTheirFormats)
{
    struct Case
    {
        const char* pszName;
        short nFormat;
        bool bDormer, bUseForDecking, bCrashDeck, bZ;
    };
    const Case aCases[] = {
        {"before dormers", 470, false, false, false, false},
        {"dormers", 471, true, false, false, false},
        {"decking use", 508, true, true, false, false},
        {"crash deck without level", 511, true, true, true, false},
        {"crash deck level", 519, true, true, true, true},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        CKapDoc doc;
        CROpening saved;
        MakeUnusual(saved);
        std::vector<BYTE> bytes = Store(doc, saved, c.nFormat);
        CROpening loaded;
        ASSERT_TRUE(Load(doc, loaded, bytes, c.nFormat));
        EXPECT_EQ(loaded.m_bDormer, c.bDormer);
        EXPECT_EQ(loaded.m_bUseForDecking, c.bUseForDecking);
        EXPECT_EQ(loaded.m_bCrashDeck, c.bCrashDeck);
        // Below the crash deck formats the loaded type keeps its default, which must differ from
        // the marked GUID, so equality is expected only when the field was stored.
        EXPECT_EQ(IsEqualGUID(loaded.m_CrashDeckType, saved.m_CrashDeckType), c.bCrashDeck);
        EXPECT_DOUBLE_EQ(loaded.m_dCrashDeckZ, c.bZ ? 310.0 : 0.0);
    }
}

TEST(OpeningModel, CrashDeckTypeIsStoredAsSixteenRawBytesAtTheEnd)
{
    CKapDoc doc;
    CROpening saved;
    MakeUnusual(saved);
    std::vector<BYTE> bytes = Store(doc, saved, nCurrentFormat);
    // The sizes are unsigned, so a shorter record would make the subtraction below wrap round.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(0, std::memcmp(bytes.data() + bytes.size() - 16, &saved.m_CrashDeckType, 16));
    // The GUID is its memory image: Data1 is 0x12345678 and is stored low byte first, so the block
    // starts with 0x78.
    EXPECT_EQ(bytes[bytes.size() - 16], 0x78);
}

// A floor opening adds 10 to its placement in the record: SPACED is 1 and is written as 11. Its
// own reader takes the 10 off again, and storing must leave the object's value alone.
TEST(OpeningModel, FloorOpeningStoresPositioningPlusTenAndItsFloorBlock)
{
    CKapDoc doc;
    CRFloorOpening saved;
    saved.m_nPlacement = CROpening::PLACEMENT_SPACED;
    saved.m_nTrimmerLevel = 1;
    saved.m_nStairTop = 3;
    saved.m_adDeadLoad[1] = 700.0;
    saved.m_adStairLength[0] = 2600.0;
    saved.m_dDeadArea = 500.0;
    saved.m_bTwoPlyTrimmer = saved.m_bFlip = saved.m_bLMTrimmer = true;
    saved.m_nStairType = 2;
    saved.vMakeOutline();
    std::vector<BYTE> bytes = Store(doc, saved, nCurrentFormat);
    // The record of the base opening shows the mark; the object keeps its own value.
    CROpening plain;
    std::vector<BYTE> copy = bytes;
    // The qualified call reads just the base part, which comes first in the record, so the raw
    // placement stays visible and the floor block is not read.
    bLoadFromDoc(doc, nCurrentFormat, copy, [&](CArchive& ar) { plain.CROpening::Serialize(ar); });
    EXPECT_EQ(plain.m_nPlacement, 11);
    EXPECT_EQ(saved.m_nPlacement, 1);

    CRFloorOpening loaded;
    ASSERT_TRUE(Load(doc, loaded, bytes, nCurrentFormat));
    EXPECT_EQ(loaded.m_nPlacement, 1);
    EXPECT_TRUE(loaded.m_bLoading);
    EXPECT_EQ(loaded.m_nTrimmerLevel, 1);
    EXPECT_EQ(loaded.m_nStairTop, 3);
    EXPECT_DOUBLE_EQ(loaded.m_adDeadLoad[1], 700.0);
    EXPECT_DOUBLE_EQ(loaded.m_adStairLength[0], 2600.0);
    EXPECT_DOUBLE_EQ(loaded.m_dDeadArea, 500.0);
    EXPECT_TRUE(loaded.m_bTwoPlyTrimmer);
    // This flag was left unset between others that were set, so flags read in the wrong order
    // would show.
    EXPECT_FALSE(loaded.m_bTwoPlyJoists);
    EXPECT_EQ(loaded.m_nStairType, 2);
    EXPECT_TRUE(loaded.m_bFlip);
    EXPECT_TRUE(loaded.m_bLMTrimmer);
}

// At 379 the stair top 4 and dead area 999.0 are not written, so the loaded opening keeps 1 and
// 410.0. Loading, on by default for a floor opening, comes back off, while the placement mark is
// still removed.
TEST(OpeningModel, FloorOpeningOlderThanTheFloorBlockKeepsDefaultsAndLosesLoading)
{
    CKapDoc doc;
    CRFloorOpening saved;
    saved.m_nStairTop = 4;
    saved.m_dDeadArea = 999.0;
    saved.m_nPlacement = CROpening::PLACEMENT_SPACED;
    std::vector<BYTE> bytes = Store(doc, saved, 379);
    CRFloorOpening loaded;
    ASSERT_TRUE(Load(doc, loaded, bytes, 379));
    EXPECT_FALSE(loaded.m_bLoading);
    EXPECT_EQ(loaded.m_nPlacement, 1);
    EXPECT_EQ(loaded.m_nStairTop, 1);
    EXPECT_DOUBLE_EQ(loaded.m_dDeadArea, 410.0);
}

TEST(OpeningModel, DeckingOpeningOlderThan505CarriesASecondPitch)
{
    CKapDoc doc;
    CRDeckingOpening saved(CGPoint(0.0, 0.0, 0.0), 0.0, 20.0);
    const std::vector<BYTE> old = Store(doc, saved, 504);
    const std::vector<BYTE> current = Store(doc, saved, 505);
    // The extra 8 bytes are one double at the end of the older record. It is written as 0.0, not
    // as a copy of the pitch 20.0, and the reader must not let it replace the real pitch.
    ASSERT_EQ(old.size(), current.size() + 8);
    // Starts at -1.0 so that the 0.0 checked below can only come from the record.
    double dSecond = -1.0;
    std::memcpy(&dSecond, old.data() + old.size() - 8, 8);
    EXPECT_EQ(dSecond, 0.0);
    CRDeckingOpening loaded;
    ASSERT_TRUE(Load(doc, loaded, old, 504));
    EXPECT_DOUBLE_EQ(loaded.m_dPitch, 20.0);
    EXPECT_TRUE(loaded.m_bUseForDecking);
}

// The list is kept per object: saving the same opening twice gives one entry, and loading its
// record into another object adds that object as the second.
TEST(OpeningModel, OversizedOpeningIsListedOnceHoweverOftenSaved)
{
    CKapDoc doc;
    CROpening wide;
    wide.m_dWidth = 1300000.0;
    std::vector<BYTE> bytes = Store(doc, wide, nCurrentFormat);
    Store(doc, wide, nCurrentFormat);
    ASSERT_EQ(doc.pGetInvalidObjects()->GetSize(), 1);
    CROpening loaded;
    ASSERT_TRUE(Load(doc, loaded, bytes, nCurrentFormat));
    EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 2);
    EXPECT_EQ(doc.pGetInvalidObjects()->GetAt(1), &loaded);

    CROpening normal;
    Store(doc, normal, nCurrentFormat);
    EXPECT_EQ(doc.pGetInvalidObjects()->GetSize(), 2);
    // The list holds addresses of local openings, which are destroyed before doc, so it is emptied
    // while they still exist.
    doc.pGetInvalidObjects()->RemoveAll();
}

TEST(OpeningModel, NewOpeningsTakeTheProjectDefaults)
{
    CKapDoc doc;
    CRCommon* pCommon = doc.pGetCommon();
    pCommon->vSetInt(127, 2);
    pCommon->vSetInt(128, 0);
    pCommon->vSetInt(129, 0);
    pCommon->vSetInt(130, 1);
    pCommon->vSetInt(131, 0);
    pCommon->vSetInt(134, 0);
    pCommon->vSetInt(325, 2);
    // Read from the project instead of written as a number, so the check holds whatever the
    // default level is.
    const double dZ = pCommon->dGetReal(2);
    // The constructors below are given no document, so the scope must be in place, and the
    // settings made, before they run.
    CForcedDocScope scope(&doc);

    CROpening roof(CGPoint(10.0, 20.0, 0.0), 45.0);
    EXPECT_EQ(roof.m_nIntersectMode, 2);
    EXPECT_EQ(roof.m_nLevel, 0);
    EXPECT_FALSE(roof.m_bLoading);
    EXPECT_EQ(roof.m_nPlacement, 1);
    EXPECT_FALSE(roof.m_bSideOfOpening);
    EXPECT_FALSE(roof.m_bTrimmer);
    EXPECT_DOUBLE_EQ(roof.m_dCrashDeckZ, dZ);
    EXPECT_DOUBLE_EQ(roof.m_dAngle, 45.0);
    ASSERT_EQ(roof.m_Outline.GetSize(), 4);
    // Corner 0 is the origin itself, so the 45 degree turn does not move it.
    EXPECT_TRUE(roof.m_Outline[0].bEqual(CGPoint(10.0, 20.0, 0.0)));

    CRFloorOpening floor(CGPoint(), 0.0);
    EXPECT_EQ(floor.m_nLevel, CROpening::LEVEL_CEILING);
    // The same project gives the roof opening placement 1, so the two kinds draw this default from
    // different settings.
    EXPECT_EQ(floor.m_nPlacement, 2);

    CRDeckingOpening decking(CGPoint(), 0.0, 10.0);
    EXPECT_TRUE(decking.m_bUseForDecking);
    EXPECT_DOUBLE_EQ(decking.m_dPitch, 10.0);
}

// Cross and side members and the linked opening are copied as pointers to the same objects. The
// edge list stays empty in the target, and its layer stays 0 although the source is on 3.
TEST(OpeningModel, AssignmentCopiesFieldsButNotEdgeMembersNorLayer)
{
    CROpening src;
    MakeUnusual(src);
    CROpening other;
    src.m_CrossTrussAr.Add(&other);
    src.m_SideTrussAr.Add(&other);
    src.m_EdgeTrussAr.Add(&other);
    src.m_pLinkedOpening = &other;
    CROpening dst;
    dst = src;
    ExpectSameStoredFields(src, dst);
    EXPECT_EQ(dst.m_CrossTrussAr.GetSize(), 1);
    EXPECT_EQ(dst.m_SideTrussAr.GetSize(), 1);
    EXPECT_EQ(dst.m_EdgeTrussAr.GetSize(), 0);
    EXPECT_EQ(dst.m_pLinkedOpening, &other);
    EXPECT_EQ(dst.nGetLayer(), 0);
    EXPECT_TRUE(dst.m_Outline[2].bEqual(src.m_Outline[2]));

    CROpening& self = src;
    // Assigning an object to itself must leave its edge list alone, although a copy to another
    // object does not carry it.
    src = self;
    ExpectSameStoredFields(src, dst);
    EXPECT_EQ(src.m_EdgeTrussAr.GetSize(), 1);
}

// The record is two 16-bit values, low byte first: the corner, then the opening's index in the
// document's array. Here that is 2 and 1, since another opening was added first.
TEST(OpeningModel, CornerReferenceStoresCornerAndOpeningIndex)
{
    CKapDoc doc;
    CROpening first, opening;
    opening.m_PntOrigin = CGPoint(1000.0, 0.0, 0.0);
    opening.vMakeOutline();
    doc.pGetOpeningAr()->Add(&first);
    doc.pGetOpeningAr()->Add(&opening);
    CRIDOpening ref(&opening, 2);
    EXPECT_EQ(opening.nGetRefCount(), 1);
    std::vector<BYTE> bytes = aStoreInDoc(doc, nCurrentFormat, [&](CArchive& ar) { ref.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[2], 1);

    CRIDOpening loaded;
    ASSERT_TRUE(bLoadFromDoc(doc, nCurrentFormat, bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.pGetObject(), &opening);
    EXPECT_EQ(opening.nGetRefCount(), 2);
    CGPoint p;
    // Corner 2 lies diagonally opposite the origin: 1000 + 1200 across and 1200 up, with the
    // default size.
    EXPECT_TRUE(loaded.GetPnt(p).bEqual(CGPoint(2200.0, 1200.0, 0.0)));

    CRIDOpening outside(&opening, 7);
    EXPECT_TRUE(outside.GetPnt(p).bEqual(CGPoint()));

    // A reference to an opening that had gone is written as -1 and reads back empty.
    CROpening gone;
    // The opening was never added to the document's array, so it has no index to store.
    CRIDOpening dangling(&gone, 1);
    std::vector<BYTE> aDangling = aStoreInDoc(doc, nCurrentFormat, [&](CArchive& ar) { dangling.Serialize(ar); });
    ASSERT_EQ(aDangling.size(), 4u);
    EXPECT_EQ(aDangling[2], 0xFF);
    CRIDOpening empty;
    ASSERT_TRUE(bLoadFromDoc(doc, nCurrentFormat, aDangling, [&](CArchive& ar) { empty.Serialize(ar); }));
    EXPECT_FALSE(empty.bIsValid());

    // Corner 0 of opening 5, while the array holds two. Only -1 means empty; an index past the end
    // throws.
    std::vector<BYTE> bad = {0, 0, 5, 0};
    CRIDOpening broken;
    EXPECT_AFX_THROW(bLoadFromDoc(doc, nCurrentFormat, bad, [&](CArchive& ar) { broken.Serialize(ar); }),
                     CInvalidArgException);
    doc.pGetOpeningAr()->RemoveAll();
}

// The default 1200 by 1200 outline has its centre at 600, 600. With two corners the call throws
// instead of returning a point.
TEST(OpeningModel, OutlineCentreNeedsThreeCorners)
{
    CROpening opening;
    opening.vMakeOutline();
    EXPECT_TRUE(opening.GetOutlineCentre().bEqual(CGPoint(600.0, 600.0, 0.0)));
    opening.m_Outline.SetSize(2);
    EXPECT_AFX_THROW(opening.GetOutlineCentre(), CInvalidArgException);
}

} // namespace
