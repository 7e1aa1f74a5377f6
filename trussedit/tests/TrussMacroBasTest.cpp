// The truss macro base: compact and full dimension layouts, dimension and
// spacing checks, keyed rows, saved settings and generated trusses.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "roof/tests/ClosedPlane.h"
#include "roofgen/tests/TestSurfaces.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/TrussType.h"
#include "trussdata/RFormats.h"
#include "trussedit/RTrussMacroBas.h"

namespace
{

// A macro with the label lists of a hip macro, two spacing rows and two
// keyed rows, the way the concrete macros set themselves up.
class MyTestMacro : public CRGableMacro
{
public:
    MyTestMacro(CKapDoc* pDoc, int nIndex) : CRGableMacro(pDoc, nIndex)
    {
        m_nCompactRows = 7;
        m_nFullRows = 11;
        // There are seven compact labels and eleven full ones, matching the two row counts above.
        // The trailing digits mark the rows that share a compact row: A1 to A3 belong to A and D1
        // to D3 to D.
        m_strCompactLabels = "A|>B|C|D|>E|F|n";
        m_strFullLabels = "A1|A2|A3|>B|C|D1|D2|D3|>E|F|n";
        // Five distinct numbers, 300 to 304, let the picture test tell from the result which slot
        // was picked.
        for (UINT i = 0; i < 5; ++i)
            m_anBitmaps[i] = 300 + i;
        // Spacing rows are counted from zero in the full layout, so 1 is A2 and 4 is C.
        vAddSpacingRow(1);
        vAddSpacingRow(4);
        // Key 2 is added twice on purpose: the later value 9 replaces 7, which KeyedRows checks.
        vAddKey(2, 7);
        vAddKey(5, 1);
        vAddKey(2, 9);
        // Ties the flag to document setting 140 and check box 1502. Saving the settings writes it
        // to the first, and bHasFlagControl answers for the second.
        vAddFlag(&m_bExtra, 140, 1502);
    }
    // Another key follows the first one, as a macro may ask for.
    void vOnKeyedValueChanged(int nRow, int nValue, CRRowMap& mapKeys) override
    {
        // Setting row 2 to 3 therefore puts 4 under key 5; a change to another row adds nothing to
        // the map.
        if (nRow == 2)
            mapKeys.SetAt(5, nValue + 1);
    }
    BYTE m_bExtra = 0;
};

class TrussMacroBas : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // Read before the driver is reset and uninstalled, so that a window the test did not
        // expect still fails it.
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        // The forced document is a member of the fixture, so the pointer to it has to be cleared
        // before the fixture is destroyed.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // Hands out one static array that the next call refills. A caller that needs the values later,
    // or wants to change them, must copy them first, as the tests do with Copy.
    static const CRPrimitiveTypeAr<double>& Values(std::initializer_list<double> values)
    {
        static CRPrimitiveTypeAr<double> a;
        a.RemoveAll();
        for (double d : values)
            a.Add(d);
        return a;
    }
    CKapDoc m_doc;
};

TEST_F(TrussMacroBas, ExpandsCompactValuesAndCompactsThemBack)
{
    MyTestMacro macro(&m_doc, 40);
    CRPrimitiveTypeAr<double> a;
    a.Copy(Values({1, 2, 3, 4, 5, 6, 7}));
    macro.vConvertDimensions(a, 7, false);
    // Compact rows 1 and 4 each spread over three full rows and the other five stay single: 3 + 1
    // + 1 + 3 + 1 + 1 + 1 = 11.
    const double expected[] = {1, 1, 1, 2, 3, 4, 4, 4, 5, 6, 7};
    ASSERT_EQ(a.GetSize(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(a[i], expected[i]) << "full row " << i;

    macro.vConvertDimensions(a, 11, false);
    // Compacting moves the values to the front but leaves the array at eleven entries, so a caller
    // must take the row count from the layout and not from GetSize.
    ASSERT_EQ(a.GetSize(), 11);
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(a[i], i + 1) << "compact row " << i;

    // Any other count is not a layout: nothing changes.
    CRPrimitiveTypeAr<double> b;
    b.Copy(Values({1, 2, 3}));
    macro.vConvertDimensions(b, 3, false);
    EXPECT_EQ(b.GetSize(), 3);
}

TEST_F(TrussMacroBas, LabelHelpers)
{
    CString str;
    // The index counts from zero, and the > in front of a label is kept as part of it.
    CRTrussMacroBas::GetLabel("A|>B|C", 1, str);
    EXPECT_EQ(str, ">B");
    CRTrussMacroBas::GetLabel("ABCDEFGHIJKL|x", 0, str);
    // A label is cut to ten characters: the twelve letters A to L end at J.
    EXPECT_EQ(str, "ABCDEFGHIJ");
    // Index 2 lies just past the two labels. It throws instead of returning an empty label.
    EXPECT_AFX_THROW(CRTrussMacroBas::GetLabel("A|B", 2, str), CInvalidArgException);
    EXPECT_EQ(CRTrussMacroBas::StripTrailingDigits("D12"), "D");
    EXPECT_EQ(CRTrussMacroBas::StripTrailingDigits("123"), "");
    EXPECT_EQ(CRTrussMacroBas::StripTrailingDigits("n"), "n");
    CString strList = "G1|G2";
    // Takes the first label and its separator off the list. The last label has no separator, and
    // taking it leaves the list empty, which lets a caller loop until IsEmpty.
    CRTrussMacroBas::SplitFirstLabel(strList, str);
    EXPECT_EQ(str, "G1");
    EXPECT_EQ(strList, "G2");
    CRTrussMacroBas::SplitFirstLabel(strList, str);
    EXPECT_EQ(str, "G2");
    EXPECT_TRUE(strList.IsEmpty());

    MyTestMacro macro(&m_doc, 40);
    // The search ignores case and runs over the full labels, counting from zero: A1, A2, A3, >B, C
    // and D1 come first, so D2 is 6.
    EXPECT_EQ(macro.nFindLabel("d2"), 6);
    EXPECT_EQ(macro.nFindLabel("Z"), -1);
    EXPECT_EQ(macro.nSetDimByLabel("Z", 5.0), -1);
    // No dimensions were set in this test, so the value has to find its place in row 9 without an
    // earlier vSetDimensions.
    EXPECT_EQ(macro.nSetDimByLabel("f", 450.0), 9);
    EXPECT_DOUBLE_EQ(macro.GetValues()[9], 450.0);
}

TEST_F(TrussMacroBas, SameDimensionsAndFittingSpacing)
{
    MyTestMacro macro(&m_doc, 40);
    CRPrimitiveTypeAr<double> a;
    a.Copy(Values({1, 600, 3, 4, 600, 6, 7, 8, 9, 10, 11}));
    macro.vSetDimensions(a);
    // A different number of values is a mismatch, even though the two given agree with the macro's
    // first two.
    EXPECT_FALSE(macro.bSameDimensions(Values({1, 600})));
    // The macro holds its own copy, so the edits to a are compared with the old 4. A difference of
    // 0.001 still counts as the same and 0.0015 does not.
    a[3] = 4.001;
    EXPECT_TRUE(macro.bSameDimensions(a));
    a[3] = 4.0015;
    EXPECT_FALSE(macro.bSameDimensions(a));

    // The spacing rows hold 600, which is 5 away from 595. A tolerance of exactly 5 accepts it and
    // 4.9 does not.
    EXPECT_TRUE(macro.bFitsDimensions(595, 5));
    EXPECT_FALSE(macro.bFitsDimensions(595, 4.9));
    double d = 0;
    EXPECT_TRUE(macro.bCommonSpacing(d));
    EXPECT_DOUBLE_EQ(d, 600);
    // Row 1 keeps 600 while row 4 becomes 601.5, and spacing rows 1.5 apart have no common
    // spacing.
    a[4] = 601.5;
    macro.vSetDimensions(a);
    EXPECT_FALSE(macro.bCommonSpacing(d));

    // This macro has no spacing rows and no dimensions. It fits whatever spacing is asked for, but
    // it has no common spacing to report and its second dimension reads 0.
    CRTrussMacroBas plain(&m_doc, 41);
    EXPECT_TRUE(plain.bFitsDimensions(1, 0));
    EXPECT_FALSE(plain.bCommonSpacing(d));
    EXPECT_DOUBLE_EQ(plain.dGetSecondDim(), 0.0);
    EXPECT_DOUBLE_EQ(macro.dGetSecondDim(), 600.0);
}

TEST_F(TrussMacroBas, KeyedRows)
{
    MyTestMacro macro(&m_doc, 40);
    EXPECT_TRUE(macro.bHasKeyedValues());
    EXPECT_EQ(macro.nGetKeyedValue(2, true), 9);
    // A row without a key reads as 0, and setting it is ignored instead of creating the key.
    // Callers who must tell a missing key from a stored 0 have to ask bHasKey.
    EXPECT_EQ(macro.nGetKeyedValue(3, true), 0);
    macro.vSetKeyedValue(3, true, 4);
    EXPECT_FALSE(macro.bHasKey(3, true));
    EXPECT_EQ(macro.nGetKeyedValue(3, true), 0);

    // Label "A2" is row 2; the macro makes key 5 follow it.
    macro.vSetKeyedValueByLabel("A2", 3);
    // Keyed rows count from one, unlike nFindLabel: A2 has index 1 in the label list but key 2.
    // The new value 3 passes through vOnKeyedValueChanged, which raises key 5 from 1 to 4.
    EXPECT_EQ(macro.nGetKeyedValue(2, true), 3);
    EXPECT_EQ(macro.nGetKeyedValue(5, true), 4);
    macro.vSetKeyedValueByLabel("nothing", 8);
    EXPECT_EQ(macro.nGetKeyedValue(2, true), 3);

    CRRowMap map;
    // The map starts empty and ends with one entry, so the macro's own keys 2 and 5 are not pulled
    // into it.
    macro.vSetExclusive(6, true, map);
    EXPECT_EQ(map.GetCount(), 1);
    int n = 0;
    EXPECT_TRUE(map.Lookup(6, n));
    EXPECT_EQ(n, 1);
    map.SetAt(2, 1);
    // Choosing row 3 sets the rows already in the map, 2 and 6, to 0 but keeps their entries; row
    // 3 itself gets 1.
    macro.vSetExclusive(3, true, map);
    map.Lookup(2, n);
    EXPECT_EQ(n, 0);
    map.Lookup(6, n);
    EXPECT_EQ(n, 0);
    map.Lookup(3, n);
    EXPECT_EQ(n, 1);
}

TEST_F(TrussMacroBas, SettingsOutliveTheMacroInTheDocument)
{
    // The settings must be in the document before the macro is built, since the ladder flag is
    // already expected to be 1 right after construction, ahead of vReadSettings.
    m_doc.vSetCommonInt(172, 1);
    m_doc.vSetCommonInt(6, 2);
    m_doc.vSetCommonInt(43, 1);
    {
        MyTestMacro macro(&m_doc, 40);
        EXPECT_EQ(macro.m_bGableLadder, 1);
        macro.vReadSettings(*m_doc.pGetCommon());
        EXPECT_EQ(macro.m_nReference, 2);
        EXPECT_EQ(macro.m_nCornerInfill, 1);
        macro.vSetDimensions(Values({1, 2, 3}));
        macro.m_bGableLadder = 0;
        macro.m_bExtra = 1;
        macro.vSaveSettings();
        // Writes 450 to spacing rows 1 and 4. Only three values were set, so row 4 makes the array
        // grow to five. This runs after vSaveSettings, yet the next macro with index 40 still
        // finds the 450s.
        macro.vSetSpacingDefaults(450);
        // Parameter numbers are not setting numbers: parameter 10 ends up in document setting 160,
        // and parameter 6 in m_nGirder, while setting 6 was read into m_nReference.
        macro.vSetParam(10, 3);
        macro.vSetParam(6, 1);
        EXPECT_EQ(macro.m_nGirder, 1);
    }
    EXPECT_EQ(m_doc.nGetCommonInt(172), 0);
    EXPECT_EQ(m_doc.nGetCommonInt(140), 1);
    EXPECT_EQ(m_doc.nGetCommonInt(160), 3);
    MyTestMacro again(&m_doc, 40);
    ASSERT_EQ(again.GetValues().GetSize(), 5);
    EXPECT_DOUBLE_EQ(again.GetValues()[0], 1);
    EXPECT_DOUBLE_EQ(again.GetValues()[1], 450);
    EXPECT_DOUBLE_EQ(again.GetValues()[4], 450);
    EXPECT_EQ(again.m_bGableLadder, 0);
    // Another index keeps its own defaults.
    EXPECT_EQ(MyTestMacro(&m_doc, 41).GetValues().GetSize(), 0);
}

TEST_F(TrussMacroBas, FlagsFollowTheirCheckBoxes)
{
    MyTestMacro macro(&m_doc, 40);
    EXPECT_TRUE(macro.bHasFlagControl(1502));
    EXPECT_FALSE(macro.bHasFlagControl(1437));
    // Without a dialog there are no check boxes to fill or read, so both calls must leave the
    // flags as they are.
    macro.vFlagsToDialog(nullptr);
    macro.vFlagsFromDialog(nullptr);
    EXPECT_EQ(macro.m_bExtra, 0);
}

TEST_F(TrussMacroBas, PicturesSidesAndLines)
{
    MyTestMacro macro(&m_doc, 40);
    // The first flag adds 1 to the slot and the second adds 2, giving 300 to 303. The third flag
    // selects 304 even when both others are set.
    EXPECT_EQ(macro.nGetPictureID(false, false, false, nullptr), 300);
    EXPECT_EQ(macro.nGetPictureID(true, false, false, nullptr), 301);
    EXPECT_EQ(macro.nGetPictureID(false, true, false, nullptr), 302);
    EXPECT_EQ(macro.nGetPictureID(true, true, false, nullptr), 303);
    EXPECT_EQ(macro.nGetPictureID(true, true, true, nullptr), 304);
    CString str;
    // With these arguments the string filled in is the full label list.
    macro.GetMacroName(str, true, false);
    EXPECT_EQ(str, "A1|A2|A3|>B|C|D1|D2|D3|>E|F|n");
    EXPECT_TRUE(macro.bUsesCompactLayout(false, true));

    EXPECT_EQ(macro.nAdjustSide(45, 0), 0);
    // At 200 the outer sides 0 and 2 trade places and the middle side 1 stays; at 45 the side is
    // left alone.
    EXPECT_EQ(macro.nAdjustSide(200, 0), 2);
    EXPECT_EQ(macro.nAdjustSide(200, 1), 1);
    EXPECT_EQ(macro.nAdjustSide(200, 2), 0);

    CRTruss a(&m_doc, nGetFlatTypeIndex(0, 0)), b(&m_doc, nGetFlatTypeIndex(0, 0));
    // Between the two checks just the start point of b changes. Its x of 600 does not matter, but
    // moving its y from 0 to 5000 ends the match.
    a.m_Pnt[0] = CGPoint(0, 0);
    a.m_Pnt[1] = CGPoint(0, 5000);
    b.m_Pnt[0] = CGPoint(600, 0);
    EXPECT_TRUE(macro.bSameLine(&a, &b));
    b.m_Pnt[0] = CGPoint(600, 5000);
    EXPECT_FALSE(macro.bSameLine(&a, &b));

    MyTestMacro other(&m_doc, 40);
    EXPECT_TRUE(macro.bSameIndex(&other));
    // Each macro may carry either option, but the two set together are reported as incompatible.
    other.m_bOption246 = 1;
    other.m_bSecondMirror = 1;
    EXPECT_FALSE(other.bOptionsCompatible());
}

TEST_F(TrussMacroBas, DeletingSkipsTrussesNoLongerInTheDocument)
{
    MyTestMacro macro(&m_doc, 40);
    auto* pKept = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
    auto* pGone = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
    m_doc.pGetTrussAr()->Add(pKept);
    macro.GetGeneratedTrusses().Add(pKept);
    macro.GetGeneratedTrusses().Add(nullptr);
    // This truss is in the macro's list but was never added to the document. Collecting skips the
    // null entry and still returns this one, hence 2.
    macro.GetGeneratedTrusses().Add(pGone);
    CRTrussAr aCollected;
    macro.vGetTrusses(aCollected);
    EXPECT_EQ(aCollected.GetSize(), 2);

    macro.vCommitTrusses();
    EXPECT_EQ(pKept->nGetMacroCode(), 140);

    macro.vDeleteTrusses();
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
    EXPECT_EQ(macro.GetGeneratedTrusses().GetSize(), 0);
    // vDeleteTrusses removes the truss the document holds and just drops this one from its list.
    // The test still owns it; had the macro deleted it too, this would be a second delete.
    delete pGone;
}

// Lays two equal trusses along the surface it is given, marked apart.
class TwinMacro : public CRTrussMacroBas
{
public:
    explicit TwinMacro(CKapDoc* pDoc) : CRTrussMacroBas(pDoc, 31) {}
    bool bAcceptsSurface(CRRoofSurface*) override { return true; }
    // Works with fixed coordinates and not with the surface. The trusses go into both the document
    // and m_aGenerated, because vDeleteTrusses deletes those it finds in both.
    int nGenerate(CRTrussMacroBas*) override
    {
        for (const char* pszMark : {"T1", "T2"})
        {
            auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(0, 0));
            pTruss->m_strMark = pTruss->m_strDesignName = pszMark;
            pTruss->vSetPnt(0, CGPoint(0, 1000, 0));
            pTruss->vSetPnt(1, CGPoint(6000, 1000, 0));
            m_pDoc->pGetTrussAr()->Add(pTruss);
            m_aGenerated.Add(pTruss);
        }
        // The result is what nRunAt hands back to its caller; it is 1 although two trusses were
        // made, so it is no truss count.
        return 1;
    }
};

// A run at a point fills the roof surface there; the matching run lets the
// new trusses share the marks of their equals among themselves, never of a
// project truss they were not made with, while the run without matching and
// a macro that does not match keep the marks they were given.
TEST_F(TrussMacroBas, ARunAtAPointMatchesItsNewTrussesAmongThemselves)
{
    m_doc.SetPathName("D:\\jobs\\run\\run.kqp", FALSE);
    CRRoofPlane* pPlane = pAddClosedPlane(m_doc, {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}}, 0);
    pAddTestSurface(m_doc, pPlane, {{0, 0, 2400}, {8000, 0, 2400}, {8000, 3000, 4000}, {0, 3000, 4000}}, 30.0);
    auto* pOld = new CRTruss(&m_doc, nGetFlatTypeIndex(0, 0));
    pOld->m_strMark = pOld->m_strDesignName = "K1";
    // The old truss has the same end points as the twins. If matching looked at project trusses as
    // well, the marks would mix with K1.
    pOld->vSetPnt(0, CGPoint(0, 1000, 0));
    pOld->vSetPnt(1, CGPoint(6000, 1000, 0));
    m_doc.pGetTrussAr()->Add(pOld);

    struct Case
    {
        const char* pszName;
        bool bMatching, bMatchAfterRun;
        const char* pszSecond;
    };
    // The second twin takes over T1 just when the run matches and the macro allows it; if either
    // is false it keeps T2.
    for (const Case& c : {Case{"matching run", true, true, "T1"}, Case{"run without matching", false, true, "T2"},
                          Case{"macro that does not match", true, false, "T2"}})
    {
        TwinMacro macro(&m_doc);
        macro.m_bMatchAfterRun = c.bMatchAfterRun ? 1 : 0;
        const CGPoint at(4000, 1500);
        EXPECT_EQ(c.bMatching ? macro.nRunAt(at, nullptr) : macro.nRunAtNoMatch(at, nullptr), 1) << c.pszName;
        CRTrussAr aNew;
        macro.vGetTrusses(aNew);
        ASSERT_EQ(aNew.GetSize(), 2) << c.pszName;
        EXPECT_EQ(aNew.pGetTruss(0)->m_strMark, CString("T1")) << c.pszName;
        EXPECT_EQ(aNew.pGetTruss(1)->m_strMark, CString(c.pszSecond)) << c.pszName;
        EXPECT_EQ(pOld->m_strMark, CString("K1")) << c.pszName;
        // The twins must leave the document before the next case, which would otherwise start with
        // them present. The final count of 1 also relies on it.
        macro.vDeleteTrusses();
    }
    TwinMacro elsewhere(&m_doc);
    // The point is outside the 8000 by 6000 plane, so the run returns 0 without generating, and
    // pOld stays the single truss.
    EXPECT_EQ(elsewhere.nRunAt(CGPoint(20000, 20000), nullptr), 0) << "no roof surface there";
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 1);
}

} // namespace
