// The truss macro base: compact and full dimension layouts, dimension and
// spacing checks, keyed rows, saved settings and generated trusses.
#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/ui/AfxDialog.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/Truss.h"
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
        m_strCompactLabels = "A|>B|C|D|>E|F|n";
        m_strFullLabels = "A1|A2|A3|>B|C|D1|D2|D3|>E|F|n";
        for (UINT i = 0; i < 5; ++i)
            m_anBitmaps[i] = 300 + i;
        vAddSpacingRow(1);
        vAddSpacingRow(4);
        vAddKey(2, 7);
        vAddKey(5, 1);
        vAddKey(2, 9);
        vAddFlag(&m_bExtra, 140, 1502);
    }
    // Another key follows the first one, as a macro may ask for.
    void vOnKeyedValueChanged(int nRow, int nValue, CRRowMap& mapKeys) override
    {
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
        EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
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
    const double expected[] = {1, 1, 1, 2, 3, 4, 4, 4, 5, 6, 7};
    ASSERT_EQ(a.GetSize(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_DOUBLE_EQ(a[i], expected[i]) << "full row " << i;

    macro.vConvertDimensions(a, 11, false);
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
    CRTrussMacroBas::GetLabel("A|>B|C", 1, str);
    EXPECT_EQ(str, ">B");
    CRTrussMacroBas::GetLabel("ABCDEFGHIJKL|x", 0, str);
    EXPECT_EQ(str, "ABCDEFGHIJ");
    EXPECT_AFX_THROW(CRTrussMacroBas::GetLabel("A|B", 2, str), CInvalidArgException);
    EXPECT_EQ(CRTrussMacroBas::StripTrailingDigits("D12"), "D");
    EXPECT_EQ(CRTrussMacroBas::StripTrailingDigits("123"), "");
    EXPECT_EQ(CRTrussMacroBas::StripTrailingDigits("n"), "n");
    CString strList = "G1|G2";
    CRTrussMacroBas::SplitFirstLabel(strList, str);
    EXPECT_EQ(str, "G1");
    EXPECT_EQ(strList, "G2");
    CRTrussMacroBas::SplitFirstLabel(strList, str);
    EXPECT_EQ(str, "G2");
    EXPECT_TRUE(strList.IsEmpty());

    MyTestMacro macro(&m_doc, 40);
    EXPECT_EQ(macro.nFindLabel("d2"), 6);
    EXPECT_EQ(macro.nFindLabel("Z"), -1);
    EXPECT_EQ(macro.nSetDimByLabel("Z", 5.0), -1);
    EXPECT_EQ(macro.nSetDimByLabel("f", 450.0), 9);
    EXPECT_DOUBLE_EQ(macro.GetValues()[9], 450.0);
}

TEST_F(TrussMacroBas, SameDimensionsAndFittingSpacing)
{
    MyTestMacro macro(&m_doc, 40);
    CRPrimitiveTypeAr<double> a;
    a.Copy(Values({1, 600, 3, 4, 600, 6, 7, 8, 9, 10, 11}));
    macro.vSetDimensions(a);
    EXPECT_FALSE(macro.bSameDimensions(Values({1, 600})));
    a[3] = 4.001;
    EXPECT_TRUE(macro.bSameDimensions(a));
    a[3] = 4.0015;
    EXPECT_FALSE(macro.bSameDimensions(a));

    EXPECT_TRUE(macro.bFitsDimensions(595, 5));
    EXPECT_FALSE(macro.bFitsDimensions(595, 4.9));
    double d = 0;
    EXPECT_TRUE(macro.bCommonSpacing(d));
    EXPECT_DOUBLE_EQ(d, 600);
    a[4] = 601.5;
    macro.vSetDimensions(a);
    EXPECT_FALSE(macro.bCommonSpacing(d));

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
    EXPECT_EQ(macro.nGetKeyedValue(3, true), 0);
    macro.vSetKeyedValue(3, true, 4);
    EXPECT_FALSE(macro.bHasKey(3, true));
    EXPECT_EQ(macro.nGetKeyedValue(3, true), 0);

    // Label "A2" is row 2; the macro makes key 5 follow it.
    macro.vSetKeyedValueByLabel("A2", 3);
    EXPECT_EQ(macro.nGetKeyedValue(2, true), 3);
    EXPECT_EQ(macro.nGetKeyedValue(5, true), 4);
    macro.vSetKeyedValueByLabel("nothing", 8);
    EXPECT_EQ(macro.nGetKeyedValue(2, true), 3);

    CRRowMap map;
    macro.vSetExclusive(6, true, map);
    EXPECT_EQ(map.GetCount(), 1);
    int n = 0;
    EXPECT_TRUE(map.Lookup(6, n));
    EXPECT_EQ(n, 1);
    map.SetAt(2, 1);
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
        macro.vSetSpacingDefaults(450);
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
    macro.vFlagsToDialog(nullptr);
    macro.vFlagsFromDialog(nullptr);
    EXPECT_EQ(macro.m_bExtra, 0);
}

TEST_F(TrussMacroBas, PicturesSidesAndLines)
{
    MyTestMacro macro(&m_doc, 40);
    EXPECT_EQ(macro.nGetPictureID(false, false, false, nullptr), 300);
    EXPECT_EQ(macro.nGetPictureID(true, false, false, nullptr), 301);
    EXPECT_EQ(macro.nGetPictureID(false, true, false, nullptr), 302);
    EXPECT_EQ(macro.nGetPictureID(true, true, false, nullptr), 303);
    EXPECT_EQ(macro.nGetPictureID(true, true, true, nullptr), 304);
    CString str;
    macro.GetMacroName(str, true, false);
    EXPECT_EQ(str, "A1|A2|A3|>B|C|D1|D2|D3|>E|F|n");
    EXPECT_TRUE(macro.bNeedsDimConversion(false, true));

    EXPECT_EQ(macro.nAdjustSide(45, 0), 0);
    EXPECT_EQ(macro.nAdjustSide(200, 0), 2);
    EXPECT_EQ(macro.nAdjustSide(200, 1), 1);
    EXPECT_EQ(macro.nAdjustSide(200, 2), 0);

    CRTruss a(&m_doc, nGetFlatTypeIndex(0, 0)), b(&m_doc, nGetFlatTypeIndex(0, 0));
    a.m_Pnt[0] = CGPoint(0, 0);
    a.m_Pnt[1] = CGPoint(0, 5000);
    b.m_Pnt[0] = CGPoint(600, 0);
    EXPECT_TRUE(macro.bSameLine(&a, &b));
    b.m_Pnt[0] = CGPoint(600, 5000);
    EXPECT_FALSE(macro.bSameLine(&a, &b));

    MyTestMacro other(&m_doc, 40);
    EXPECT_TRUE(macro.bSameIndex(&other));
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
    macro.GetGeneratedTrusses().Add(pGone);
    CRTrussAr aCollected;
    macro.vGetTrusses(aCollected);
    EXPECT_EQ(aCollected.GetSize(), 2);

    macro.vCommitTrusses();
    EXPECT_EQ(pKept->nGetMacroCode(), 140);

    macro.vDeleteTrusses();
    EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
    EXPECT_EQ(macro.GetGeneratedTrusses().GetSize(), 0);
    delete pGone;
}

} // namespace
