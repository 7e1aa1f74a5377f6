// The document's small questions: common settings read through it, the
// macros' value arrays, the automatic print scale and the state of the
// model and the selection.
#include "app/KapDoc.h"
#include "app/KapDocQueries.h"
#include "app/RAutoScale.h"
#include "app/RProjectData.h"
#include "core/GRect.h"
#include "core/RSelAr.h"
#include "mainframe/PrimitiveTypeAr.h"
#include "platform/afx/ui/AfxGeom.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <functional>

namespace {

class KapDocQueriesTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
};

class CFitsFrom : public CRScaleChecker
{
public:
    explicit CFitsFrom(std::function<bool(int)> fn) : m_fn(std::move(fn)) {}
    bool bAccepts(int nScale) const override
    {
        m_aTried.push_back(nScale);
        return m_fn(nScale);
    }
    mutable std::vector<int> m_aTried;

private:
    std::function<bool(int)> m_fn;
};

TEST_F(KapDocQueriesTest, CommonSettingsAreReadThroughTheDocument)
{
    CKapDoc doc;
    CRCommon* pCommon = doc.pGetCommon();
    pCommon->vSetFlag(3, 1);
    pCommon->vSetReal(7, 2.5);
    pCommon->vSetText(2, "roof");
    EXPECT_EQ(doc.bGetCommonFlag(3), 1);
    EXPECT_EQ(doc.dGetCommonReal(7), 2.5);
    EXPECT_EQ(doc.strGetCommonText(2), CString("roof"));
    for (const auto& [nValue, bRestricted] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}})
    {
        pCommon->vSetInt(245, nValue);
        EXPECT_EQ(doc.bIsRestricted(), bRestricted) << nValue;
    }
}

TEST_F(KapDocQueriesTest, ValueArraysGrowUpToTheIndexAsked)
{
    CKapDoc doc;
    for (auto pfn : {&CKapDoc::pGetWallMacroValues, &CKapDoc::pGetPlaneMacroValues, &CKapDoc::pGetRealArray})
    {
        EXPECT_EQ((doc.*pfn)(-1), nullptr);
        CRPrimitiveTypeAr<double>* pFifth = (doc.*pfn)(5);
        ASSERT_NE(pFifth, nullptr);
        EXPECT_EQ(pFifth->GetSize(), 0);
        pFifth->Add(1.5);
        // The arrays below were made on the way and stay apart.
        CRPrimitiveTypeAr<double>* pFirst = (doc.*pfn)(0);
        EXPECT_NE(pFirst, pFifth);
        EXPECT_EQ(pFirst->GetSize(), 0);
        EXPECT_EQ((doc.*pfn)(5), pFifth);
    }
    // The three lists are separate.
    EXPECT_NE(doc.pGetWallMacroValues(5), doc.pGetRealArray(5));
}

TEST_F(KapDocQueriesTest, JoistValueNeedsSevenValues)
{
    CKapDoc doc;
    for (int i = 0; i < 6; ++i)
        doc.pGetRealArray(57)->Add(i);
    EXPECT_THROW(
        {
            try
            {
                doc.dGetJoistValue();
            }
            catch (CException* e)
            {
                e->Delete();
                throw 1;
            }
        },
        int);
    doc.pGetRealArray(57)->Add(240.0);
    EXPECT_EQ(doc.dGetJoistValue(), 240.0);
}

TEST_F(KapDocQueriesTest, ScaleSearchGoesOnPastTheList)
{
    struct
    {
        const char* pszName;
        std::vector<int> aList;
        int nFitsFrom;
        int nExpected;
        std::vector<int> aFirstTried;
    } cases[] = {
        {"first that fits", {10, 20, 50, 100}, 20, 20, {10, 20}},
        {"past the list by the last step", {10, 20, 50, 100, 150}, 420, 450, {10, 20, 50, 100, 150, 200, 250}},
        {"one value steps by itself", {30}, 100, 120, {30, 60, 90, 120}},
        {"falling list steps by 50", {200, 100}, 240, 250, {200, 100, 150, 200, 250}},
        {"empty list", {}, 100, 100, {50, 100}},
        {"nothing fits", {1000000, 3000000}, 0, 100, {1000000, 3000000, 5000000}},
    };
    for (const auto& c : cases)
    {
        CRAutoScale scales;
        scales.m_anScales = c.aList;
        CFitsFrom checker([&](int n) { return c.nFitsFrom > 0 && n >= c.nFitsFrom; });
        EXPECT_EQ(scales.nFindScale(checker), c.nExpected) << c.pszName;
        ASSERT_GE(checker.m_aTried.size(), c.aFirstTried.size()) << c.pszName;
        EXPECT_EQ(std::vector<int>(checker.m_aTried.begin(), checker.m_aTried.begin() + c.aFirstTried.size()),
                  c.aFirstTried)
            << c.pszName;
    }
}

TEST_F(KapDocQueriesTest, TheDrawingMustFitStrictlyBothWays)
{
    // World 1000 x 500 at unit factor 1: scale 10 draws it 1000 x 500.
    struct
    {
        double dDeviceWidth, dDeviceHeight;
        int nScale;
        bool bFits;
    } cases[] = {
        {1001, 501, 10, true}, {1000, 501, 10, false}, {1001, 500, 10, false}, {501, 251, 20, true},
        {500, 251, 20, false},
    };
    for (const auto& c : cases)
    {
        MyScaleChecker checker(1000, 500, c.dDeviceWidth, c.dDeviceHeight, 1.0);
        EXPECT_EQ(checker.bAccepts(c.nScale), c.bFits) << c.dDeviceWidth << "x" << c.dDeviceHeight << " 1:" << c.nScale;
    }
    // The unit factor divides the denominator.
    EXPECT_TRUE(MyScaleChecker(1000, 500, 1001, 501, 1000.0).bAccepts(10000));
    EXPECT_FALSE(MyScaleChecker(1000, 500, 1001, 501, 1000.0).bAccepts(9000));
}

TEST_F(KapDocQueriesTest, PrintScaleIsFixedOrFoundAndKept)
{
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[AutoScale]\r\nString=10,20,50\r\n");
    CKapDoc doc;
    CRPrint& print = doc.pGetProjectData()->m_print;
    print.dScale = 75.0;
    const CGRect rcWorld(0.0, 0.0, 8000.0, -4000.0);
    const CRect rcDevice(0, 0, 1000, 500);

    print.bAutoScale = 0;
    EXPECT_EQ(doc.dGetFixedPrintScale(), 75.0);
    EXPECT_EQ(doc.dGetPrintScale(1.0, rcWorld, rcDevice), 75.0);
    EXPECT_EQ(print.bAutoScaleValid, 0);

    // 8000 wide needs more than 80: past the list, 80 itself is not enough.
    print.bAutoScale = 1;
    EXPECT_EQ(doc.dGetPrintScale(1.0, rcWorld, rcDevice), 110.0);
    EXPECT_EQ(print.dAutoScale, 110.0);
    EXPECT_EQ(print.bAutoScaleValid, 1);
    EXPECT_EQ(doc.dGetPrintScale(1.0, CGRect(0.0, 0.0, 900.0, -400.0), rcDevice), 10.0);
}

TEST_F(KapDocQueriesTest, SelectedPointsCountOnlyInAPointSelection)
{
    CKapDoc doc;
    EXPECT_EQ(doc.nGetSelectedPointCount(), 0);
    auto* pPoints = new CRSelPntAr;
    pPoints->Add(new CRSelPnt(nullptr, 1));
    pPoints->Add(new CRSelPnt(nullptr, 0));
    doc.vSetSelection(pPoints);
    EXPECT_EQ(doc.nGetSelectedPointCount(), 2);
    doc.vSetSelection(new CRSelAr);
    EXPECT_EQ(doc.nGetSelectedPointCount(), 0);
}

TEST_F(KapDocQueriesTest, ANewDocumentHasAnEmptyModelAndNoFrames)
{
    CKapDoc doc;
    EXPECT_TRUE(doc.bIsModelEmpty());
    EXPECT_EQ(doc.nCountFrames(), 0);
}

} // namespace
