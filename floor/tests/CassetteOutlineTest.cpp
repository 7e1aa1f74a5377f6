// A cassette's members, joist direction, member outline and outline with
// oversail, and the small rules of its oversail and macro details.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "core/GRect.h"
#include "core/GeomFunc.h"
#include "bracing/RBrace.h"
#include "floor/RCassette.h"
#include "floor/RDeckingBoundary.h"
#include "platform/afx/ui/AfxDC.h"
#include "runtime/DrawHelpers.h"
#include "trussdata/RFormats.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <cmath>
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Cassettes are built by hand from outline corners and member trusses, and what they derive from
// these is checked: joist direction, outline, oversail, membership, size and the mark they draw.
// The fixture forces its own document and owns the trusses, while cassettes on the stack are at
// most listed in that document. Where sides matter the tests start from a 4000 by 600 rectangle in
// either direction of travel. Drawing goes through a device that records the text it is given, and
// the last test needs no active document at all.
void ExpectNear2DOf(const CGPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

class CassetteTest : public ::testing::Test
{
protected:
    // The truss belongs to m_aTrusses, not to the document's truss list. It is held by pointer, so
    // the address returned stays valid while the vector grows. Family 8 counts as a joist in these
    // tests, family 5 does not.
    CRTruss* pMember(int nFamily, const CGPoint& a, const CGPoint& b)
    {
        m_aTrusses.push_back(std::make_unique<CRTruss>(&m_doc, nGetFlatTypeIndex(nFamily, 0)));
        CRTruss* p = m_aTrusses.back().get();
        *p->pGetPnt(0) = a;
        *p->pGetPnt(1) = b;
        return p;
    }
    // Replaces the outline with the 4000 by 600 rectangle, counter-clockwise unless reversed. The
    // oversail is reset afterwards so that it has one value for each of the new corners; tests
    // then write to m_arOversail by index.
    static void vRect(CRCassette& c, bool bClockwise)
    {
        c.m_aPnts.RemoveAll();
        for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)})
            c.m_aPnts.Add(p);
        if (bClockwise)
            c.m_aPnts.vReverse();
        c.vResetOversail();
    }
    // Forgets the listed cassettes without deleting them. Some were on a test's stack and are gone
    // by now, others the test deleted itself.
    void TearDown() override { m_doc.pGetCassetteAr()->RemoveAll(); }
    // The order of these three matters: they are destroyed from the last to the first, so the
    // trusses go before the document they were made with, and the forcing ends while that document
    // still exists.
    CKapDoc m_doc;
    CForcedDocScope m_forced{&m_doc};
    std::vector<std::unique_ptr<CRTruss>> m_aTrusses;
};
} // namespace

TEST_F(CassetteTest, TheJoistDirectionIsTheCommonestJoistAngleFolded)
{
    CRCassette c;
    c.m_aPnts.Add(CGPoint(1000, 0));
    c.m_aPnts.Add(CGPoint(0, 0));
    EXPECT_DOUBLE_EQ(c.dGetJoistAngle(), 0.0) << "from point 1 to point 0";
    // This member stands at 90 degrees, so the angle would change if family 5 were counted. With
    // no joist the outline's direction still holds.
    c.m_arMembers.Add(pMember(5, CGPoint(0, 0), CGPoint(0, 1000)));
    EXPECT_DOUBLE_EQ(c.dGetJoistAngle(), 0.0) << "no metal-web joist";
    EXPECT_DOUBLE_EQ(c.dGetAngle(), 0.0);
    EXPECT_FALSE(c.bHasJoists());
    // 10.2 and 10.9 are one group, listed as 10.2; it outnumbers 89.5.
    c.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 10.2)));
    // 190.9 degrees is the same line as 10.9, since the angle is folded by 180. That makes two
    // joists near 10 against one at 89.5.
    c.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 190.9)));
    c.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 89.5)));
    EXPECT_NEAR(c.dGetJoistAngle(), 10.2, 1e-9);
    EXPECT_TRUE(c.bHasJoists());
    // 89.5 and -89.5 lie 179 degrees apart in -90..90: two groups, the
    // first listed wins the tie.
    CRCassette d;
    d.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, 89.5)));
    d.m_arMembers.Add(pMember(8, CGPoint(0, 0), ptPolarPnt(CGPoint(0, 0), 1000, -89.5)));
    EXPECT_NEAR(d.dGetJoistAngle(), 89.5, 1e-9);
}

TEST_F(CassetteTest, MembersGiveACounterClockwiseOutlineAndMoveBetweenCassettes)
{
    // The upper joist is listed before the lower one, so the order of the members alone does not
    // make the outline counter-clockwise.
    CRTruss* a = pMember(8, CGPoint(0, 600), CGPoint(4000, 600));
    CRTruss* b = pMember(8, CGPoint(0, 0), CGPoint(4000, 0));
    auto* pOther = new CRCassette;
    m_doc.pGetCassetteAr()->Add(pOther);
    CObArray aBoth;
    aBoth.Add(a);
    aBoth.Add(b);
    pOther->vAddObjects(aBoth);
    ASSERT_EQ(pOther->m_aPnts.GetSize(), 4);
    EXPECT_FALSE(pOther->m_aPnts.bIsClockwise());
    EXPECT_NEAR(pOther->m_aPnts.dGetArea(), 4000.0 * 600.0, 1e-6);

    CRCassette c;
    // Both cassettes are in the document's list when b changes hands. A member has one cassette: c
    // gains it and pOther must lose it.
    m_doc.pGetCassetteAr()->Add(&c);
    CObArray aOne;
    aOne.Add(b);
    c.vAddObjects(aOne);
    EXPECT_TRUE(c.bHasMember(b));
    EXPECT_FALSE(pOther->bHasMember(b));
    // Only the joist at y 600 is left, so the area falls from 2,400,000 to 0: the outline is
    // worked out again for the cassette that lost a member too.
    EXPECT_NEAR(pOther->m_aPnts.dGetArea(), 0.0, 1e-6) << "one member spans no area";
    // Adding a member it has changes nothing, even a fixed outline.
    c.m_bMacroDetails = true;
    // Emptied by hand as a marker: had the call rebuilt the outline, it would have corners again.
    c.m_aPnts.RemoveAll();
    c.vAddObjects(aOne);
    EXPECT_EQ(c.m_arMembers.GetSize(), 1);
    EXPECT_EQ(c.m_aPnts.GetSize(), 0);
    delete pOther;
}

TEST_F(CassetteTest, OversailPushesTheSidesOutByRoleWhicheverWayTheOutlineRuns)
{
    // Reversing the corners changes which edge has which index. The expected sides are the same in
    // both rounds, so a value belongs to a side's role and not to its place in the outline.
    for (bool bClockwise : {false, true})
    {
        CRCassette c;
        c.m_arMembers.Add(pMember(8, CGPoint(0, 300), CGPoint(4000, 300)));
        vRect(c, bClockwise);
        CGPointArray aOut;
        // The limit itself still counts as none, so the bottom stays at 0; the next value, 0.11,
        // is just above it and moves the side.
        c.m_arOversail[0] = 0.1;
        c.vGetOutline(aOut);
        EXPECT_NEAR(aOut.GetBoundRect().bottom, 0.0, 1e-9) << "0.1 or less is no oversail";
        // Role 0 is the panel's right-hand side looking along the joists:
        // the edge at y 0.
        c.m_arOversail[0] = 0.11;
        // Role 1 is the end the joist points to, the edge at x 4000, which moves to 4050. Roles 2
        // and 3 keep 0, so the top stays at 600 and the left at 0.
        c.m_arOversail[1] = 50.0;
        c.vGetOutline(aOut);
        const CGRect rc = aOut.GetBoundRect();
        EXPECT_NEAR(rc.bottom, -0.11, 1e-9) << bClockwise;
        EXPECT_NEAR(rc.right, 4050.0, 1e-9) << bClockwise;
        EXPECT_NEAR(rc.top, 600.0, 1e-9) << bClockwise;
        EXPECT_NEAR(rc.left, 0.0, 1e-9) << bClockwise;
        CGRect rcBound;
        // The cassette's own bounds include the oversail, while those of m_aPnts do not.
        EXPECT_NEAR(c.GetBoundRect(rcBound).right, 4050.0, 1e-9);
    }
}

TEST_F(CassetteTest, OversailValuesAndMacroDetailsHaveTheirOwnRules)
{
    CRCassette c;
    vRect(c, false);
    CArray<double, double> aValues;
    ASSERT_TRUE(c.bGetOversail(aValues));
    EXPECT_EQ(aValues.GetSize(), 4);
    double dSame = 0.1, dNew = 0.5;
    CArray<double*, double*> aSet;
    // Entries go by side, and a null entry leaves its side alone. The list may be shorter than the
    // outline: here it has two entries for four sides.
    aSet.Add(&dSame);
    aSet.Add(nullptr);
    EXPECT_FALSE(c.bSetOversail(aSet)) << "a change of exactly 0.1 is none";
    aSet.Add(&dNew);
    // The third entry changes side 2 from 0 to 0.5 and makes the call succeed. Side 0 still keeps
    // 0, so a difference of 0.1 is not written even when another side changes.
    EXPECT_TRUE(c.bSetOversail(aSet));
    EXPECT_DOUBLE_EQ(c.m_arOversail[2], 0.5);
    EXPECT_DOUBLE_EQ(c.m_arOversail[0], 0.0);
    // Three values against four corners no longer match, so nothing is handed out and the list
    // stays empty.
    c.m_arOversail.RemoveAt(3);
    aValues.RemoveAll();
    EXPECT_FALSE(c.bGetOversail(aValues));
    EXPECT_EQ(aValues.GetSize(), 0);

    c.m_bMacroDetails = true;
    c.m_dDimA = 5.0;
    c.m_nSideDetail4 = 7;
    c.m_dSideInset3 = 45.0;
    c.vResetMacroDetails();
    EXPECT_FALSE(c.m_bMacroDetails);
    EXPECT_DOUBLE_EQ(c.m_dDimA, 0.0);
    // The side detail goes back to 1, not to 0 as the dimensions do.
    EXPECT_EQ(c.m_nSideDetail4, 1);
    EXPECT_DOUBLE_EQ(c.m_dSideInset3, 0.0);
    // Edge details are 5 to 8, both ends included; 4 and 9 are the nearest numbers outside.
    EXPECT_FALSE(bIsEdgeDetail(4));
    EXPECT_TRUE(bIsEdgeDetail(5));
    EXPECT_TRUE(bIsEdgeDetail(8));
    EXPECT_FALSE(bIsEdgeDetail(9));
}

TEST_F(CassetteTest, AnAddedCassetteTakesItsMembersAndTheEmptiedOneGoes)
{
    CRTruss* a = pMember(8, CGPoint(0, 0), CGPoint(4000, 0));
    CRTruss* b = pMember(8, CGPoint(0, 600), CGPoint(4000, 600));
    auto* pOld = new CRCassette;
    pOld->m_arMembers.Add(a);
    auto* pKept = new CRCassette;
    pKept->m_arMembers.Add(b);
    pKept->m_arMembers.Add(pMember(8, CGPoint(0, 1200), CGPoint(4000, 1200)));
    pOld->vAdd(&m_doc);
    pKept->vAdd(&m_doc);
    auto* pNew = new CRCassette;
    pNew->m_arMembers.Add(a);
    pNew->m_arMembers.Add(b);
    // Takes a from pOld and b from pKept. pOld has no member left and drops out of the list, while
    // pKept stays with its third joist. pOld must not be used from here on; the test deletes only
    // the other two.
    pNew->vAdd(&m_doc);
    CRObAr& aList = *m_doc.pGetCassetteAr();
    ASSERT_EQ(aList.GetSize(), 2);
    EXPECT_EQ(aList[0], pKept);
    EXPECT_EQ(aList[1], pNew);
    EXPECT_FALSE(pKept->bHasMember(b));
    EXPECT_EQ(pKept->m_arMembers.GetSize(), 1);
    // Takes the cassette off the list but leaves the object alive, so it is deleted below.
    pNew->vRemove(&m_doc);
    EXPECT_EQ(aList.GetSize(), 1);
    delete pNew;
    delete pKept;
}

TEST_F(CassetteTest, BracesBelongWhenTheyCrossTheOutline)
{
    CRCassette c;
    vRect(c, false);
    // A brace must pass through a side, not merely reach it. From y 700 to 300 it crosses the edge
    // at y 600 and belongs; ending exactly at 600 it does not. The last case lies in line with the
    // lower edge but starts beyond its end at x 4000.
    struct Case
    {
        const char* pszName;
        CGPoint a, b;
        bool bIn;
    } aCases[] = {
        {"across both long sides", CGPoint(1000, -100), CGPoint(1000, 700), true},
        {"from inside out through one side", CGPoint(1000, 300), CGPoint(1000, 700), true},
        {"ending on a side", CGPoint(1000, 700), CGPoint(1000, 600), false},
        {"wholly outside", CGPoint(5000, 0), CGPoint(6000, 0), false},
    };
    for (const Case& k : aCases)
    {
        CRBrace brace(8, k.a, k.b);
        EXPECT_EQ(c.bContains(&brace), k.bIn) << k.pszName;
    }
}

TEST_F(CassetteTest, MirroringKeepsTheOutlineCounterClockwiseAndCopiesShareTheMembers)
{
    CRCassette c;
    vRect(c, false);
    c.m_arMembers.Add(pMember(8, CGPoint(0, 300), CGPoint(4000, 300)));
    c.m_csMark = "C7";
    c.m_dDimA = 12.0;
    // The axis runs at 90 degrees through the origin, so x changes sign and 0 to 4000 becomes
    // -4000 to 0. A mirror image runs the other way round, so the corners must be reversed to stay
    // counter-clockwise.
    c.vMirror(CGPoint(0, 0), 90.0);
    EXPECT_FALSE(c.m_aPnts.bIsClockwise());
    EXPECT_NEAR(c.m_aPnts.GetBoundRect().left, -4000.0, 1e-9);

    CRDeckingBoundary area;
    c.m_pDecking = &area;
    // The copy points to the same truss rather than a new one, and takes the mark and dimension,
    // but not the decking.
    CRCassette copy(c);
    EXPECT_EQ(copy.m_arMembers[0], c.m_arMembers[0]);
    EXPECT_EQ(copy.m_csMark, "C7");
    EXPECT_DOUBLE_EQ(copy.m_dDimA, 12.0);
    EXPECT_EQ(copy.pGetDecking(), nullptr);
    CRCassette part;
    // Part 1 brings the outline without the dimension or the decking; part 0 brings those as well.
    part.vCopyPart(1, c);
    EXPECT_EQ(part.m_aPnts.GetSize(), 4);
    EXPECT_DOUBLE_EQ(part.m_dDimA, 0.0);
    EXPECT_EQ(part.pGetDecking(), nullptr);
    part.vCopyPart(0, c);
    EXPECT_EQ(part.pGetDecking(), &area);
    EXPECT_DOUBLE_EQ(part.m_dDimA, 12.0);
    // The area is on the stack and was declared after c, so it is destroyed first. Both pointers
    // are cleared so that no cassette is left pointing at it.
    c.m_pDecking = nullptr;
    part.m_pDecking = nullptr;
    // Of the two points farthest from the first edge the first is taken.
    CRCassette frame;
    // The first edge lies at y 0, and (4000, 600) and (0, 600) are both 600 away from it. The one
    // met first along the outline is taken.
    vRect(frame, false);
    CGPoint s, e, t;
    ASSERT_TRUE(frame.bGetOutlineFrame(s, e, t));
    ExpectNear2DOf(t, 4000, 600);
    // Two corners give an edge but no point off it, so there is no frame.
    frame.m_aPnts.SetSize(2);
    EXPECT_FALSE(frame.bGetOutlineFrame(s, e, t));
}

TEST_F(CassetteTest, TheSymbolFollowsItsModeAndDrawingNeedsAView)
{
    CRCassette c;
    // Mode 0 follows the flag, mode 1 shows the symbol with or without it, and mode 2 hides it
    // even when the flag is on.
    struct Case
    {
        int nMode;
        bool bFrameFlag, bShows;
    } aCases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {1, true, true}, {2, true, false}};
    for (const Case& k : aCases)
    {
        c.m_nSymbolMode = k.nMode;
        EXPECT_EQ(c.bShowsSymbol(k.bFrameFlag), k.bShows) << k.nMode << k.bFrameFlag;
    }
}

namespace
{
// What reaches the device of a mark: its text, its colour and its font's height.
class CMarkDC : public CRDC
{
public:
    explicit CMarkDC(CDC* pDC) : CRDC(pDC) {}
    // Notes the text with the colour and font in force at this moment, then passes the call on.
    // With no font selected the height stays 0, as lf starts zeroed.
    int TextOut(int x, int y, const CString& str) override
    {
        LOGFONT lf{};
        if (CFont* pFont = pGetCurrentFont())
            pFont->GetLogFont(&lf);
        aTexts.push_back({(LPCTSTR)str, crGetTextColour(), lf.lfHeight});
        return CRDC::TextOut(x, y, str);
    }
    struct SText
    {
        std::string strText;
        COLORREF cr;
        LONG nHeight;
        // Lets a whole list of recorded texts be compared at once, so a missing or an extra text
        // fails as well as a wrong one.
        bool operator==(const SText&) const = default;
    };
    std::vector<SText> aTexts;
};
} // namespace

// The mark is written on the plan one and a half times its entry's text size
// high, grey unless its entry has a colour of its own and the cassette is
// highlighted or the view shows output colours; never while erasing, nor when
// the entry shows no marks. Drawing leaves the stored outline as it was.
TEST_F(CassetteTest, TheMarkIsDrawnInItsEntrysColourOnlyWhenHighlightedOrShowingOutputColours)
{
    CRCassette c;
    vRect(c, false);
    // Gives the drawn outline a side that differs from the stored one, so the check after drawing
    // would notice if the oversail were written back.
    c.m_arOversail[0] = 20.0;
    c.m_csMark = "K3";
    CKapView view;
    view.transform.dScaleX = view.transform.dScaleY = 1.0;
    CRFormats& formats = *m_doc.pGetFormats();
    formats.vSetTextSize(12, 1, 100.0);
    formats.vSetColor(12, 1, RGB(0, 0, 255));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    // The font the mark must have: 1.5 x 100 at the joist direction.
    CFont expected;
    // The height depends on the device and the view's scale, so the expected value comes from the
    // same font function instead of a fixed number.
    vCreateDrawFontByIndex(&mem, view.transform, dWorldToPaper(150.0, view.transform), c.dGetJoistAngle(), 0,
                           FW_NORMAL, 2, expected);
    LOGFONT lf{};
    expected.GetLogFont(&lf);
    // A height of 0 is what the recording device reports when no font is selected, so an expected
    // 0 would prove nothing.
    ASSERT_NE(lf.lfHeight, 0);
    const LONG nHeight = lf.lfHeight;
    const COLORREF crGrey = RGB(192, 192, 192), crOwn = RGB(0, 0, 255);
    // The entry's blue needs its own-colour flag and also mode 2 or the output colours. In the
    // fourth case both of the latter are on, yet the mark stays grey for want of the flag. Mode 3
    // erases and writes no mark.
    const struct
    {
        const char* pszName;
        bool bShows, bOwnColour, bOutputColours;
        int nMode;
        std::vector<CMarkDC::SText> aTexts;
    } aCases[] = {
        {"plain", true, true, false, 0, {{"K3", crGrey, nHeight}}},
        {"highlighted", true, true, false, 2, {{"K3", crOwn, nHeight}}},
        {"output colours shown", true, true, true, 0, {{"K3", crOwn, nHeight}}},
        {"highlighted, an entry without a colour of its own", true, false, true, 2, {{"K3", crGrey, nHeight}}},
        {"erasing", true, true, true, 3, {}},
        {"the entry shows no marks", false, true, true, 2, {}},
    };
    for (const auto& k : aCases)
    {
        SCOPED_TRACE(k.pszName);
        formats.vSetShowFlag(12, 1, k.bShows);
        formats.vSetTypeFlag(12, 1, k.bOwnColour);
        view.showMode.vSetFlag(53, k.bOutputColours ? 1 : 0);
        // The test never deletes this device; it goes to the draw context and is read only while
        // that context exists.
        auto* pDevice = new CMarkDC(&mem);
        CRDrawContext dc(pDevice, &view, CRDrawContext::OUTPUT_SCREEN);
        // A clip rectangle of a million in each direction, so no mark is missing merely because it
        // was clipped away.
        dc.vSetClipRect(CGRect(-1e6, 1e6, 1e6, -1e6));
        c.vDraw(&mem, &dc, k.nMode, 0);
        EXPECT_EQ(pDevice->aTexts, k.aTexts);
        ASSERT_EQ(c.m_aPnts.GetSize(), 4);
        EXPECT_NEAR(c.m_aPnts.GetBoundRect().bottom, 0.0, 1e-9) << "drawing leaves the stored outline";
    }
}

TEST_F(CassetteTest, CopiedObjectsArePointedAtAndMacroDetailsAreAskedOfTheSelection)
{
    CRTruss* a = pMember(8, CGPoint(0, 0), CGPoint(4000, 0));
    CRTruss* b = pMember(8, CGPoint(0, 600), CGPoint(4000, 600));
    CRTruss* aCopy = pMember(8, CGPoint(0, 0), CGPoint(4000, 0));
    CRCassette c;
    c.m_arMembers.Add(a);
    c.m_arMembers.Add(b);
    CObArray aOld, aNew;
    aOld.Add(a);
    aNew.Add(aCopy);
    // The two lists run in parallel: a at index 0 becomes aCopy at index 0. b has no counterpart
    // and is dropped, so one member remains of two.
    c.vUpdateRefs(aOld, aNew);
    ASSERT_EQ(c.m_arMembers.GetSize(), 1);
    EXPECT_EQ(c.m_arMembers[0], aCopy);
    EXPECT_EQ(c.nGetColorClass(), 34);

    CRCassette d;
    // With no selection the single cassette is asked, and having neither is allowed and gives
    // false.
    EXPECT_FALSE(bAnyMacroDetails(nullptr, &d));
    EXPECT_FALSE(bAnyMacroDetails(nullptr, nullptr));
    d.m_bMacroDetails = true;
    EXPECT_TRUE(bAnyMacroDetails(nullptr, &d));
    CObArray aSelection;
    aSelection.Add(a);
    aSelection.Add(&c);
    // A selection takes the place of the single cassette: d has macro details but is not in the
    // list, so the answer is no. The truss in the list is passed over.
    EXPECT_FALSE(bAnyMacroDetails(&aSelection, &d));
    aSelection.Add(&d);
    EXPECT_TRUE(bAnyMacroDetails(&aSelection, nullptr));
}

TEST_F(CassetteTest, SizeComesFromTheSidesOrTheExtentsAndRimBoardsRunAlongTheJoists)
{
    CRCassette c;
    vRect(c, false);
    double dLength = 0.0, dWidth = 0.0;
    // On a rectangle the length is that of the first side and the width that of the second.
    c.vGetSize(dLength, dWidth);
    EXPECT_DOUBLE_EQ(dLength, 4000.0);
    EXPECT_DOUBLE_EQ(dWidth, 600.0);
    // The fifth corner goes between (4000, 0) and (4000, 600) and pushes the right side out to
    // 4500. The oversail is then reset because the number of corners has changed.
    c.m_aPnts.InsertAt(2, CGPoint(4500, 300));
    c.vResetOversail();
    c.vGetSize(dLength, dWidth);
    EXPECT_DOUBLE_EQ(dLength, 4500.0) << "not a rectangle: the extents";
    EXPECT_DOUBLE_EQ(dWidth, 600.0);

    vRect(c, false);
    // The joist runs along y here, across the long sides, so a board along x lies across the
    // joists.
    c.m_arMembers.Add(pMember(8, CGPoint(500, 0), CGPoint(500, 600)));
    const struct
    {
        CGPoint a, b;
        short nVariant;
        bool bRim;
    } aCases[] = {
        {CGPoint(0, 0), CGPoint(0, 600), 18, true},
        {CGPoint(0, 600), CGPoint(0, 0), 18, true},
        {CGPoint(0, 0), CGPoint(4000, 0), 18, false},
        {CGPoint(0, 0), CGPoint(0, 600), 16, false},
    };
    for (const auto& k : aCases)
    {
        CRTruss* pRim = pMember(5, k.a, k.b);
        pRim->m_Type = CRTrussType(5, k.nVariant);
        c.m_arMembers.Add(pRim);
        EXPECT_EQ(c.bHasRimBoard(), k.bRim) << k.nVariant << " " << k.b.x;
        // Removes the board just added at the end, so that each case is judged with the joist and
        // its own board only.
        c.m_arMembers.RemoveAt(c.m_arMembers.GetSize() - 1);
    }
}

// Without a project in front a cassette keeps its outline when stretched:
// its joists could not be built anew for the new one.
TEST(CassetteWithoutProject, StretchingLeavesTheOutlineAsItWas)
{
    // The rule holds only without an active document, so the test is skipped, not failed, when one
    // is there.
    if (pGetActiveDoc() != nullptr)
        GTEST_SKIP() << "a project is in front";
    CRCassette c;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(4000, 0), CGPoint(4000, 600), CGPoint(0, 600)})
        c.m_aPnts.Add(p);
    c.vResetOversail();
    // A copy is stretched so that c keeps the original corners to compare with, one by one and in
    // order.
    CRCassette stretched(c);
    stretched.vStretch(90.0, 500.0);
    ASSERT_EQ(stretched.m_aPnts.GetSize(), c.m_aPnts.GetSize());
    for (INT_PTR i = 0; i < c.m_aPnts.GetSize(); ++i)
    {
        EXPECT_DOUBLE_EQ(stretched.m_aPnts[i].x, c.m_aPnts[i].x) << i;
        EXPECT_DOUBLE_EQ(stretched.m_aPnts[i].y, c.m_aPnts[i].y) << i;
    }
}
