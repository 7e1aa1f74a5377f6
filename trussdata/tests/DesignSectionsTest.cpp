// The sections of a member's design file written and read back: the
// exchange's order and warnings, and the general, code, load, timber and
// joist sections.
#include "DesignFileTestSupport.h"
#include "ProfileCacheOn.h"

#include "app/TestFlags.h"
#include "bracing/RBattenData.h"
#include "designlink/RSignIn.h"
#include "loads/RLoadArea.h"
#include "loads/RStrongbackData.h"
#include "loads/RSupportRecord.h"
#include "loads/RTrussAuxData.h"
#include "loads/RWindInput.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "project/RChamferWarningDlg.h"
#include "runtime/Profile.h"
#include "trussdata/RBasicTruss.h"
#include "trussdata/RDesignFileText.h"
#include "trussdata/RDimensions.h"
#include "trussdata/RFormats.h"
#include "walls/RWall.h"
#include "loads/WindCalc.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <random>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

class DesignSectionsTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        m_doc.pGetTrussAr()->Add(&m_truss);
        m_doc.pGetTrussAr()->m_aNames.Add("T1");
    }
    void TearDown() override
    {
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetTrussAr()->m_aNames.RemoveAll();
        DesignFileTest::TearDown();
    }
    void Exchange(int nDirection, UINT nOptions = 0, int bKeepPlies = 0)
    {
        m_truss.vWriteDesignFile(&m_doc, nDirection, nOptions, bKeepPlies);
    }
};

// A design file's comma list: every piece between commas, trimmed, an empty
// one too; an empty text has none.
TEST(DesignItems, AListIsEveryTrimmedPieceBetweenItsCommas)
{
    const struct
    {
        const char* pszText;
        std::vector<const char*> aItems;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {" a , b ", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {" \t", {""}},
        {"1,\t2\r\n,3 x ", {"1", "2", "3 x"}},
    };
    for (const auto& c : cases) {
        CStringArray aItems;
        aItems.Add("left over");
        EXPECT_EQ(nSplitDesignItems(c.pszText, aItems), int(c.aItems.size())) << '"' << c.pszText << '"';
        ASSERT_EQ(aItems.GetSize(), INT_PTR(c.aItems.size())) << '"' << c.pszText << '"';
        for (size_t i = 0; i < c.aItems.size(); ++i)
            EXPECT_STREQ(aItems[INT_PTR(i)], c.aItems[i]) << '"' << c.pszText << "\" item " << i;
    }
}

// A table whose text a test changes, as a change of the resource modules
// changes what the string table gives; ids of one slot of the kept texts
// and of another.
std::string& rChangingDesignText()
{
    static std::string str;
    return str;
}

BOOL ChangingDesignTable(UINT nId, CString& rString)
{
    rString = (rChangingDesignText() + "_" + std::to_string(nId)).c_str();
    return TRUE;
}

// The string table's text of a section or key is the table's own text as
// it is now: after a change of the table told, the new text, in the object
// the table keeps; ids that share a slot of the kept texts each their own.
TEST(DesignItems, ATableTextIsTheTablesTextAsItIsNow)
{
    struct STable
    {
        KvLoadStringHookFn pfnOld = KvSetLoadStringHook(ChangingDesignTable);
        ~STable() { KvSetLoadStringHook(pfnOld); }
    } table;
    const struct
    {
        const char* pszName;
        const char* pszTold;  // the table's new text, told before the asks
    } aSteps[] = {
        {"the first asks", nullptr}, {"again", nullptr}, {"the table changed", "Live"},
        {"again after it", nullptr}, {"changed back", "Dead"},
    };
    rChangingDesignText() = "Dead";
    for (const auto& s : aSteps) {
        SCOPED_TRACE(s.pszName);
        if (s.pszTold != nullptr) {
            rChangingDesignText() = s.pszTold;
            KvTableStringsChanged();
        }
        for (const UINT nId : {64100u, 64100u + 256u, 64101u, 64100u}) {
            const CString& strText = strDesignText(nId);
            EXPECT_EQ(std::string(strText), rChangingDesignText() + "_" + std::to_string(nId));
            EXPECT_EQ(&strText, &KvTableString(nId)) << nId;
        }
    }
}

// A key's items read where they lie are the items the lists were parted
// into as strings: trimmed as a design list, blank runs dropped as a
// settings list, or every piece as written; cut to the buffer and the
// length asked for.
TEST_F(DesignSectionsTest, AKeysItemsReadInPlaceAreTheListsItems)
{
    const std::string strLong = "1," + std::string(90, '2') + ",3";
    const struct
    {
        const char* pszName;
        std::string strValue;
        int nSize, nMaxLength;
        std::vector<std::string> aTrimmed, aBlankRuns, aAsWritten;
    } cases[] = {
        {"missing", "", 79, -1, {}, {}, {}},
        {"one", "7", 79, -1, {"7"}, {"7"}, {"7"}},
        {"blanks inside", "1 ,\t2, 3", 79, -1, {"1", "2", "3"}, {"1", "2", "3"}, {"1 ", "\t2", " 3"}},
        {"empty pieces", "1,,2,", 79, -1, {"1", "", "2", ""}, {"1", "", "2"}, {"1", "", "2", ""}},
        {"a blank rest", "1,\t ,2", 79, -1, {"1", "", "2"}, {"1", "", "2"}, {"1", "\t ", "2"}},
        {"other spaces", "1,\v2\f", 79, -1, {"1", "2"}, {"1", "\v2\f"}, {"1", "\v2\f"}},
        {"cut by the buffer", strLong, 79, -1, {"1", std::string(76, '2')}, {}, {}},
        {"cut to a length", strLong, CDesignKeyItems::kWholeValue, 80, {}, {"1", std::string(78, '2')}, {}},
        {"whole value", strLong, CDesignKeyItems::kWholeValue, -1, {}, {}, {"1", std::string(90, '2'), "3"}},
    };
    for (const auto& c : cases) {
        WriteDesignFile(c.strValue.empty() ? "[S]\r\n" : "[S]\r\nK=" + c.strValue + "\r\n");
        const std::pair<CDesignKeyItems::EParting, const std::vector<std::string>*> partings[] = {
            {CDesignKeyItems::eTrimmed, &c.aTrimmed},
            {CDesignKeyItems::eBlankRuns, &c.aBlankRuns},
            {CDesignKeyItems::eAsWritten, &c.aAsWritten}};
        for (const auto& [eParting, pItems] : partings) {
            if (pItems->empty() && !c.strValue.empty())
                continue;
            CDesignKeyItems aItems;
            ASSERT_EQ(aItems.nRead("S", "K", "", c.nSize, File(), eParting, c.nMaxLength), int(pItems->size()))
                << c.pszName << ", parting " << eParting;
            for (size_t i = 0; i < pItems->size(); ++i)
                EXPECT_STREQ(aItems[int(i)], (*pItems)[i].c_str()) << c.pszName << ", parting " << eParting << ", item " << i;
        }
    }
}

// A key's value put into a string that held another, or looked at where it
// was read, is the text strReadDesignKey gives: the default for a missing
// key, cut to the buffer, a value longer than any short buffer whole; a copy
// of the string held before keeps its text.
TEST_F(DesignSectionsTest, AKeysValueInAStringOrInPlaceIsTheValueRead)
{
    const std::string strLong(600, 'x');
    const struct
    {
        const char* pszName;
        std::string strFile;
        const char* pszDefault;
        int nSize;
        std::string strValue;
    } cases[] = {
        {"plain", "[S]\r\nK= 12.5 \r\n", "", 80, "12.5"},
        {"missing key", "[S]\r\nL=1\r\n", "-1", 80, "-1"},
        {"missing section", "[T]\r\nK=1\r\n", "d", 80, "d"},
        {"empty", "[S]\r\nK=\r\n", "-1", 80, ""},
        {"first of two", "[S]\r\nK=a\r\nK=b\r\n", "", 80, "a"},
        {"cut by the buffer", "[S]\r\nK=" + std::string(90, '2') + "\r\n", "", 80, std::string(79, '2')},
        {"longer than a short buffer", "[S]\r\nK=" + strLong + "\r\n", "", 4096, strLong},
    };
    for (const auto& c : cases) {
        WriteDesignFile(c.strFile);
        EXPECT_STREQ(strReadDesignKey("S", "K", c.pszDefault, c.nSize, File()), c.strValue.c_str()) << c.pszName;
        CString strHeld(std::string(100, 'o').c_str());
        const CString strCopy = strHeld;
        vReadDesignKey("S", "K", c.pszDefault, c.nSize, File(), strHeld);
        EXPECT_STREQ(strHeld, c.strValue.c_str()) << c.pszName;
        EXPECT_STREQ(strCopy, std::string(100, 'o').c_str()) << c.pszName;
        const CDesignKeyText text("S", "K", c.pszDefault, c.nSize, File());
        EXPECT_STREQ(text, c.strValue.c_str()) << c.pszName;
        EXPECT_EQ(text.bIsEmpty(), c.strValue.empty()) << c.pszName;
        // A read-back the recall keeps, then answers from what it kept, reads
        // what the held file gives (its last key of a name, as the cache's).
        const CProfileCacheOn cacheOn("DesignSectionsTest");
        CGOpenProfiles hold(File(), 2);
        const CString strHeldRead = strReadDesignKey("S", "K", c.pszDefault, c.nSize, File());
        for (const char* pszRecall : {"kept", "answered"}) {
            CProfileReadRecall recall(File());
            EXPECT_STREQ(strReadDesignKey("S", "K", c.pszDefault, c.nSize, File()), strHeldRead)
                << c.pszName << ", " << pszRecall;
            vReadDesignKey("S", "K", c.pszDefault, c.nSize, File(), strHeld);
            EXPECT_STREQ(strHeld, strHeldRead) << c.pszName << ", " << pszRecall;
            // Each text kept with another after it.
            EXPECT_STREQ(strReadDesignKey("S", "K", c.pszDefault, c.nSize, File()), strHeldRead)
                << c.pszName << ", " << pszRecall;
        }
    }
}

// A design key's value is what the C library's printf (for the written
// keys) and CString::Format (for the texts the sections build) give: the
// same digits, the same rounding of halves, the same text for what is no
// number and the same cut of a text too long.
namespace {
struct SFormatCase
{
    const char* pszName;
    const char* pszFormat;
    // The values the format takes, in order: 'i' the whole number, 's' a
    // text, 'f' the number.
    const char* pszTakes;
    int nValue;
    double dValue;
};

const SFormatCase aFormatCases[] = {
    {"whole", "%d", "i", 42, 0.0},
    {"whole as i", "%i", "i", -7, 0.0},
    {"smallest int", "%d", "i", INT_MIN, 0.0},
    {"largest int", "Sup_%d", "i", INT_MAX, 0.0},
    {"six places", "%f", "f", 0, 3.14159265358979},
    {"half of the sixth place to even", "%f", "f", 0, 0.0078125},
    {"half of the sixth place up", "%f", "f", 0, 0.0234375},
    {"negative zero", "%f", "f", 0, -0.0},
    {"negative below the places", "%f", "f", 0, -1e-7},
    {"huge", "%f", "f", 0, 1e22},
    {"largest double", "%f", "f", 0, 1.7976931348623157e308},
    {"smallest subnormal", "%f", "f", 0, 5e-324},
    {"no places half to even", "%.0f", "f", 0, 2.5},
    {"no places half up", "%.0f", "f", 0, 3.5},
    {"two places half", "%.2f", "f", 0, 0.125},
    {"two places with a zero", "%.02f", "f", 0, 0.375},
    {"one place", "%d,%.1f", "if", 3, -12.25},
    {"seventeen places", "%.17f", "f", 0, 0.1},
    {"too many places", "%.123f", "f", 0, 0.1},
    {"not a number", "%f", "f", 0, std::nan("")},
    {"negative not a number", "%f", "f", 0, -std::nan("")},
    {"infinite", "%d,%f", "if", 1, -HUGE_VAL},
    {"width", "[%5d]", "i", 12, 0.0},
    {"left", "%-5d|", "i", 12, 0.0},
    {"sign", "%+.2f", "f", 0, 1.5},
    {"percent", "%d%%", "i", 50, 0.0},
    {"exponent", "%e", "f", 0, 1234.5},
    {"general", "%g", "f", 0, 1234.5},
    {"text", "%d:%s,%f", "isf", 1, 2.0},
    {"plain text", "Dim_AA", "", 0, 0.0},
};

template <class Put> void vWithCaseValues(const SFormatCase& c, Put put)
{
    const std::string strTakes = c.pszTakes;
    if (strTakes == "isf")
        put(c.nValue, "two", c.dValue);
    else if (strTakes == "if")
        put(c.nValue, c.dValue);
    else if (strTakes == "f")
        put(c.dValue);
    else if (strTakes == "i")
        put(c.nValue);
    else
        put();
}
} // namespace

TEST_F(DesignSectionsTest, ADesignKeysValueIsWhatPrintfGivesIt)
{
    std::vector<const char*> apszKeys;
    for (const SFormatCase& c : aFormatCases) {
        char szPrintf[512];
        CString strFormatted;
        vWithCaseValues(c, [&](auto... values) {
            std::snprintf(szPrintf, sizeof szPrintf, c.pszFormat, values...);
            bWriteDesignFormat("Formats", c.pszName, File(), c.pszFormat, values...);
            strFormatted.Format(c.pszFormat, values...);
            EXPECT_STREQ(strDesignFormat(c.pszFormat, values...), strFormatted) << c.pszName;
        });
        EXPECT_STREQ(Key("Formats", c.pszName), szPrintf) << c.pszName;
    }
    // Values the typed road leaves to CString::Format: a long, an unsigned,
    // a CString.
    CString strFormatted;
    strFormatted.Format("%ld", 1234567890123L);
    EXPECT_STREQ(strDesignFormat("%ld", 1234567890123L), strFormatted);
    strFormatted.Format("%u,%d", 4000000000u, 1);
    EXPECT_STREQ(strDesignFormat("%u,%d", 4000000000u, 1), strFormatted);
    EXPECT_STREQ(strDesignFormat("%s,%d", CString("text"), 3), "text,3");
    // Values left over are CString::Format's to answer.
    strFormatted.Format("%d", 3, 4.0);
    EXPECT_STREQ(strDesignFormat("%d", 3, 4.0), strFormatted);
    // A text longer than the written key's room is cut as printf cuts it.
    const std::string strLong(600, 'x');
    char szCut[512];
    std::snprintf(szCut, sizeof szCut, "%s,%d", strLong.c_str(), 5);
    bWriteDesignFormat("Formats", "long", File(), "%s,%d", strLong.c_str(), 5);
    EXPECT_STREQ(Key("Formats", "long"), szCut);
}

// Numbers at random, and at every half of the places asked, give the
// library's digits.
TEST(DesignFormat, NumbersGiveTheLibrarysDigitsAtEveryPlace)
{
    std::mt19937_64 random(66);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    const char* apszFormats[] = {"%f", "%.0f", "%.1f", "%.2f", "%.3f", "%.02f", "%d,%f"};
    // Whole numbers of every size, each way of the sign, and their edges.
    const auto dWhole = [&random] {
        const double d = double(int64_t(random() >> (random() % 64)) >> 1);
        return random() % 2 == 0 ? d : -d;
    };
    const double aEdges[] = {0.0, -0.0, 1.0, -1.0, 999999999999999.0, -999999999999999.0, 1e15, -1e15,
                             9007199254740993.0, 1e22, -1e22};
    for (int i = 0; i < 30000; ++i) {
        // Every third number is a half at some place, which printf rounds to
        // even; every third a whole number.
        const double d = i < int(std::size(aEdges)) ? aEdges[i]
                         : i % 3 == 0               ? std::ldexp(mantissa(random), exponent(random))
                         : i % 3 == 1               ? double(int64_t(random() % 2000001) - 1000000) / 128.0
                                                    : dWhole();
        for (const char* pszFormat : apszFormats) {
            char szPrintf[512];
            const bool bWhole = pszFormat[1] == 'd';
            if (bWhole)
                std::snprintf(szPrintf, sizeof szPrintf, pszFormat, i, d);
            else
                std::snprintf(szPrintf, sizeof szPrintf, pszFormat, d);
            const CString str = bWhole ? strDesignFormat(pszFormat, i, d) : strDesignFormat(pszFormat, d);
            ASSERT_STREQ(str, szPrintf) << pszFormat << " of " << d;
        }
    }
}

TEST_F(DesignSectionsTest, QuantitiesOnlyAndPendingUpdates)
{
    m_doc.pGetPendingTrussUpdates()->Add("T1");
    Exchange(0, 1);
    EXPECT_FALSE(std::filesystem::exists(Host("T1.zqi")));
    EXPECT_EQ(m_doc.pGetPendingTrussUpdates()->GetSize(), 1);
    Exchange(1, 1);
    EXPECT_EQ(Key("General", "Depth"), CString("<none>"));
    EXPECT_EQ(m_doc.pGetPendingTrussUpdates()->GetSize(), 1);

    m_doc.pGetPendingTrussUpdates()->Add("T2");
    Exchange(1);
    ASSERT_EQ(m_doc.pGetPendingTrussUpdates()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetPendingTrussUpdates()->GetAt(0), CString("T2"));
    // The support section comes last of every write.
    EXPECT_EQ(Key("Support", "SupportTypeLeft"), CString("0"));
    m_truss.vWriteDesignFile(nullptr, 1, 0, 0);
}

TEST_F(DesignSectionsTest, UnsupportedSupportsAreWarnedOnceUntilTurnedOff)
{
    CKvTestDriver::Install();
    CKvTestDriver::Reset();
    CRTruss same;
    same.m_strMark = "T1";
    same.m_strDesignName = "t1";
    same.pGetAuxData()->m_aOpenSupports.Add(0);
    m_doc.pGetTrussAr()->Add(&same);
    CString strShown;
    CKvTestDriver::AnswerDialog(CRChamferWarningDlg::IDD, [&strShown](CKvDialogScript& s) {
        strShown = s.GetText(CRChamferWarningDlg::IDC_MESSAGE);
        s.Click(CRChamferWarningDlg::IDC_DONT_SHOW);
        s.Ok();
    });
    Exchange(1);
    EXPECT_EQ(strShown, CString("Truss: T1 has one or more supports that are unsupported on the layout."));
    EXPECT_EQ(m_doc.nGetCommonInt(148), 1);
    Exchange(1);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    // A read-back never warns.
    m_doc.vSetCommonInt(148, 0);
    Exchange(0);
    EXPECT_EQ(CKvTestDriver::DialogsShown().size(), 1u);
    EXPECT_TRUE(CKvTestDriver::Unexpected().empty());
    CKvTestDriver::Uninstall();
    m_doc.pGetTrussAr()->RemoveAt(1);
}

// A read-back takes the attic's hat from the file of the truss's mark: its
// own design file where the mark is its design's name, else the mark's.
TEST_F(DesignSectionsTest, AReadBackTakesTheAtticHatFromItsMarksFile)
{
    WriteDesignFile("[Geo_KAP]\r\nAtticHat=1\r\n", "T1");
    WriteDesignFile("[Geo_KAP]\r\nAtticHat=2\r\n", "M1");
    const struct
    {
        const char* pszMark;
        short nAtticHat;
    } cases[] = {{"T1", 1}, {"M1", 2}, {"T1", 1}};
    for (const auto& c : cases) {
        m_truss.m_strMark = c.pszMark;
        m_truss.m_nAtticHat = -1;
        Exchange(0);
        EXPECT_EQ(m_truss.m_nAtticHat, c.nAtticHat) << c.pszMark;
    }
}

TEST_F(DesignSectionsTest, GeneralSectionWritesTheMembersBuildData)
{
    m_truss.m_nPlies = 2;
    m_truss.m_dWidth = 45.7;
    m_truss.m_nUniqueId = 17;
    m_truss.m_nDormer = 1;
    m_truss.m_nAtticRoom = 1;
    m_truss.m_dAtticRoomWidth = 2400;
    m_truss.m_nSplicePin = 2;
    m_truss.vExchangeGeneralSection(&m_doc, 1, File(), 0, 0);
    EXPECT_EQ(Key("General", "Depth"), CString("2,45"));
    EXPECT_EQ(Key("General", "ID"), CString("17"));
    EXPECT_EQ(Key("General", "Individual"), CString("0"));
    EXPECT_EQ(Key("General", "Attic"), CString("1"));
    EXPECT_EQ(Key("General", "Room"), CString("1,2400.0,0.0,0.0,0,0.0"));
    EXPECT_EQ(Key("General", "SplicePin"), CString("2"));
    EXPECT_EQ(Key("General", "BlockingThick"), CString("<none>"));
    m_doc.eDesignCode = 109;
    m_truss.vExchangeGeneralSection(&m_doc, 1, File(), 0, 0);
    EXPECT_EQ(Key("General", "SplicePin"), CString("4"));

    struct Case
    {
        short nVariant;
        const char* pszThick;
        const char* pszNoggin;
    } cases[] = {{20, "46", "<none>"}, {16, "<none>", "46"}, {17, "<none>", "<none>"}};
    for (const Case& c : cases) {
        std::filesystem::remove(Host("T1.zqi"));
        m_truss.m_Type = CRTrussType(5, c.nVariant);
        m_truss.vExchangeGeneralSection(&m_doc, 1, File(), 0, 0);
        EXPECT_EQ(Key("General", "BlockingThick"), CString(c.pszThick)) << c.nVariant;
        EXPECT_EQ(Key("General", "NogginInfillThick"), CString(c.pszNoggin)) << c.nVariant;
    }
}

TEST_F(DesignSectionsTest, GeneralSectionReadsPliesWidthAndRoom)
{
    struct Case
    {
        const char* pszName;
        const char* pszDepth;
        int bKeepPlies;
        short nPlies;
        double dWidth;
        bool bChanged;
    } cases[] = {
        {"plies change", "2,45", 0, 2, 45, true},
        {"width beyond 1", "1,47", 0, 1, 47, true},
        {"width within 1", "1,46", 0, 1, 46, false},
        {"one item", "3", 0, 1, 45.5, false},
        {"three items", "3,50,1", 0, 1, 45.5, false},
        {"plies kept", "3,45", 1, 1, 45, false},
    };
    for (const Case& c : cases) {
        m_doc.pGetChangedTrussAr()->RemoveAll();
        m_doc.pGetChangedTrussAr()->m_aNames.RemoveAll();
        m_truss.m_nPlies = 1;
        m_truss.m_dWidth = 45.5;
        WriteDesignFile(std::string("[General]\r\nDepth=") + c.pszDepth + "\r\n");
        m_truss.vExchangeGeneralSection(&m_doc, 0, File(), 0, c.bKeepPlies);
        EXPECT_EQ(m_truss.m_nPlies, c.nPlies) << c.pszName;
        EXPECT_DOUBLE_EQ(m_truss.m_dWidth, c.dWidth) << c.pszName;
        EXPECT_EQ(m_doc.pGetChangedTrussAr()->GetSize(), c.bChanged ? 1 : 0) << c.pszName;
    }
    m_truss.m_dAtticRoomVertical = 7;
    m_truss.m_nSplicePin = 0;
    WriteDesignFile("[General]\r\nRoom=1,2000,3000,2500\r\nSplicePin=3\r\n");
    m_truss.vExchangeGeneralSection(&m_doc, 0, File(), 0, 0);
    EXPECT_EQ(m_truss.m_nAtticRoom, 1);
    EXPECT_DOUBLE_EQ(m_truss.m_dAtticRoomDim, 3000);
    EXPECT_DOUBLE_EQ(m_truss.m_dAtticRoomVertical, 7);
    EXPECT_EQ(m_truss.m_nSplice, -1);
    EXPECT_EQ(m_truss.m_nSplicePin, 0);
    EXPECT_EQ(m_truss.m_nTreatment, -1);
}

// A basic truss whose design comes back with other plies keeps its fixed
// count per ply, whole plies as the count's share (5 at 2 plies is 2 per
// ply, 6 at 3), and the quantity moves by what the fixed count moved.
TEST_F(DesignSectionsTest, ABasicTrussesFixedCountFollowsThePliesTheDesignGives)
{
    CRBasicTruss basic;
    basic.m_strMark = basic.m_strDesignName = "B1";
    basic.m_nPlies = 2;
    basic.vSetFixedCount(5);
    m_doc.pGetTrussAr()->Add(&basic);
    WriteDesignFile("[General]\r\nDepth=3,45\r\n");
    basic.vExchangeGeneralSection(&m_doc, 0, File(), 0, 0);
    m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
    EXPECT_EQ(basic.m_nPlies, 3);
    EXPECT_EQ(basic.nGetFixedCount(), 6);
}

TEST_F(DesignSectionsTest, CodeSectionFollowsTheFile)
{
    m_doc.eDesignCode = 4;
    WriteDesignFile("[Dim]\r\nState=1\r\n[Code]\r\nCode=4\r\nInsideWindVal=25.4\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.m_aLoadValues.SetSize(1);
    m_truss.m_aLoadValues[0] = 25;
    m_truss.vExchangeCodeSection(&m_doc, 0, File());
    EXPECT_EQ(m_doc.eDesignCode, 4);
    EXPECT_EQ(m_truss.m_nDesignState, 2);
    bWriteProfileString("Code", "InsideWindVal", "27", File());
    m_truss.vExchangeCodeSection(&m_doc, 0, File());
    EXPECT_EQ(m_truss.m_nDesignState, 1);

    // A subcode the design program changed sends every member back.
    m_doc.eDesignCode = 14;
    m_doc.pGetCommon()->vSetFlag(7, 1);
    WriteDesignFile("[Dim]\r\nState=1\r\n[CODE]\r\nD6_2006=0\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.vExchangeCodeSection(&m_doc, 0, File());
    EXPECT_EQ(m_doc.bGetCommonFlag(7), 0);
    EXPECT_EQ(m_truss.m_nDesignState, 1);
    EXPECT_EQ(m_doc.eDesignCode, 14);

    // Another code in the file becomes the project's, through the code's
    // own setter: the load areas lose the load cases of the old one.
    m_doc.eDesignCode = 4;
    auto* pArea = new CRLoadArea;
    pArea->m_aLoadCases.Add(new CRLoadInfo);
    m_doc.pGetLoadAreaAr()->Add(pArea);
    WriteDesignFile("[Dim]\r\nState=1\r\n[Code]\r\nCode=3\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.vExchangeCodeSection(&m_doc, 0, File());
    EXPECT_EQ(m_doc.eDesignCode, 3);
    EXPECT_EQ(m_truss.m_nDesignState, 1);
    EXPECT_EQ(pArea->m_aLoadCases.GetSize(), 0);
    m_doc.pGetLoadAreaAr()->RemoveAll();
    delete pArea;

    m_doc.eDesignCode = 9;
    WriteDesignFile("[Dim]\r\nState=1\r\n[Code]\r\nBelgium=1\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.vExchangeCodeSection(&m_doc, 0, File());
    EXPECT_EQ(Key("Code", "Belgium"), CString("<none>"));
    EXPECT_EQ(m_truss.m_nDesignState, 1);
}

// The building type goes into the design file where the active project's
// code file shows it, also when the truss of another project writes.
TEST_F(DesignSectionsTest, TheBuildingTypeIsWrittenWhereTheActiveProjectsCodeShowsIt)
{
    WriteHostFile(DrivePath("c/kap/sys/code_SA.int"), "[BuildingType]\nShow=1\n");
    WriteHostFile(DrivePath("c/kap/sys/code_D4.int"), "[BuildingType]\nShow=0\n");
    CKapDoc other;
    const struct
    {
        short nOwnCode;
        short nActiveCode;
        bool bOtherActive;
        const char* pszWritten;
    } cases[] = {
        {15, 15, false, "3"},
        {4, 4, false, "<none>"},
        {4, 15, true, "3"},
        {15, 4, true, "<none>"},
    };
    m_truss.m_nBuildingType = 3;
    for (const auto& c : cases)
    {
        WriteDesignFile("[General]\r\nDepth=200\r\n");
        m_doc.eDesignCode = c.nOwnCode;
        other.eDesignCode = c.nActiveCode;
        vSetForcedDoc(c.bOtherActive ? &other : &m_doc);
        m_truss.vExchangeCodeSection(&m_doc, 1, File());
        EXPECT_EQ(Key("Code", "D6_NytLstTyp"), CString(c.pszWritten)) << c.nOwnCode << " " << c.nActiveCode;
    }
    vSetForcedDoc(&m_doc);
}

// The UK code's Eire option read back from the design program becomes the
// project's and sends the member back to design; the small-building flag is
// exchanged only where the location is NotSet, in any letter case.
TEST_F(DesignSectionsTest, TheUKSectionTakesTheEireOptionAndTheSmallBuildingOnlyWithoutALocation)
{
    m_doc.eDesignCode = 3;
    m_doc.pGetCommon()->vSetInt(80, 0);
    WriteDesignFile("[Dim]\r\nState=1\r\n[UK]\r\nEire=1\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.vExchangeCodeSection(&m_doc, 0, File());
    EXPECT_EQ(m_doc.nGetCommonInt(80), 1);
    EXPECT_EQ(m_truss.m_nDesignState, 1);
    m_truss.vExchangeCodeSection(&m_doc, 1, File());
    EXPECT_EQ(Key("UK", "Eire"), CString("1"));

    const struct
    {
        const char* pszLocation;
        const char* pszSmall;
        BYTE bSmall;
    } aCases[] = {{"notset", "1", 1}, {"NotSet", "0", 0}, {"Unspecified", "1", 0}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszLocation);
        m_truss.m_bSmallBuilding = c.bSmall ? 0 : 1;
        WriteDesignFile(std::string("[Dim]\r\nState=1\r\n[UK]\r\nLocation=") + c.pszLocation +
                         "\r\nSmallBuilding=" + c.pszSmall + "\r\n");
        m_truss.vExchangeCodeSection(&m_doc, 0, File());
        EXPECT_EQ(m_truss.m_bSmallBuilding, c.bSmall);
    }
}

// The names of the designer and the approver are taken over only while
// users sign in for their signatures.
TEST_F(DesignSectionsTest, GeneralSectionTakesTheDesignersNamesOnlyWhileUsersSignIn)
{
    vCreateSignRecords();
    for (int nActive : {0, 1})
    {
        SCOPED_TRACE(nActive);
        pGetSignSettings()->m_nActive = nActive;
        m_truss.m_strApprovedBy = m_truss.m_strDesignedBy = "";
        m_truss.m_bApproved = 0;
        WriteDesignFile("[General]\r\nApprovedBy=A. Checker\r\nDesignedBy=D. Signer\r\n");
        m_truss.vExchangeGeneralSection(&m_doc, 0, File(), 0, 0);
        EXPECT_EQ(m_truss.m_strApprovedBy, CString(nActive ? "A. Checker" : ""));
        EXPECT_EQ(m_truss.m_strDesignedBy, CString(nActive ? "D. Signer" : ""));
        EXPECT_EQ(m_truss.m_bApproved, nActive);
    }
    vDestroySignRecords();
}

TEST_F(DesignSectionsTest, CodeSectionTellsWhetherTheWindComesFromTheCalculator)
{
    CRWindInput& w = *m_doc.pGetWindInput();
    w.m_dBasicSpeedVb = 24.0;
    w.m_nTerrainIndex = 3;
    // Zone 3 at the coast.
    w.m_nTerrainMix = 1;
    w.m_nWindZone = 2;
    const struct
    {
        const char* pszCase;
        short nCode;
        double dWind;
        const char* pszInput;
    } cases[] = {
        // Category IV, 24 m/s, an empty model's height: 377.9 N/m².
        {"terrain code, the calculator's value", 101, 378.0, "1,4,24.000000,-1.000000,1.000000"},
        {"terrain code, a value of its own", 101, 400.0, "0"},
        // 1.8 x 470 N/m² below 4 m: the zone and the mix go to the design
        // program.
        {"zone code, the calculator's value", 4, 846.5, "1,2,3,846.500000"},
        {"zone code D4, the calculator's value", 13, 845.5, "1,2,3,845.500000"},
        {"zone code, a value of its own", 4, 800.0, "0"},
    };
    for (const auto& c : cases)
    {
        m_doc.eDesignCode = c.nCode;
        m_truss.m_CodeSettings.vSetWind(c.dWind);
        m_truss.vExchangeCodeSection(&m_doc, 1, File());
        EXPECT_EQ(Key("Code", "WindInput"), CString(c.pszInput)) << c.pszCase;
    }
}

// The calculator's pressure follows the model's height: each full exchange
// tells the design file and the common file whether the stored pressure is
// the calculator's for the model as it is then.
TEST_F(DesignSectionsTest, EachExchangeTellsWhetherTheWindIsTheCalculatorsForTheModelThen)
{
    CRWindInput& w = *m_doc.pGetWindInput();
    w.m_nTerrainMix = 1;
    w.m_nWindZone = 2;
    w.m_dHeightFirst = -1.0;
    m_doc.eDesignCode = 4;
    CRWall* pWall = new CRWall;
    pWall->vSetDefaults();
    pWall->PntStart = CGPoint(0, 0, 0);
    pWall->PntEnd = CGPoint(5000, 0, 0);
    const auto fCalculated = [&] {
        float f = 0.0f;
        EXPECT_TRUE(bCalcProjectWindPressure(&m_doc, f, false));
        return f;
    };
    const auto vStore = [&](double dWind) {
        m_truss.m_CodeSettings.vSetWind(dWind);
        m_doc.pGetCommon()->vSetReal(14, dWind);
    };
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    struct Step
    {
        const char* pszName;
        std::function<void()> fnChange;
        bool bCalculated;
    };
    const Step aSteps[] = {
        {"the calculator's pressure of the empty model", [&] { vStore(fCalculated()); }, true},
        {"a wall ten metres high raised the model",
         [&] {
             for (short n = 0; n < 2; ++n)
                 pWall->vSetZ(n, CRWall::LEVEL_UPPER, 10000.0);
             m_doc.pGetWallAr()->Add(pWall);
         },
         false},
        {"the calculator's pressure of the raised model", [&] { vStore(fCalculated()); }, true},
        {"and the wall taken away again", [&] { m_doc.pGetWallAr()->RemoveAll(); }, false},
    };
    for (const Step& step : aSteps)
    {
        step.fnChange();
        Exchange(1);
        const CString strInput = Key("Code", "WindInput");
        EXPECT_EQ(strInput.Left(2), CString(step.bCalculated ? "1," : "0")) << step.pszName << ": " << (LPCTSTR)strInput;
        EXPECT_EQ(strGetProfileString("WindAndSnow", "WindZone", "<none>", strCommon),
                  CString(step.bCalculated ? "2" : "-1"))
            << step.pszName;
    }
    m_doc.pGetWallAr()->RemoveAll();
    delete pWall;
}

TEST_F(DesignSectionsTest, CodeSectionWritesCodeSpecificKeys)
{
    struct Case
    {
        const char* pszName;
        short nCode;
        CRTrussType type;
        const char* pszHipTank;
        const char* pszOverhang;
    } cases[] = {
        {"valley under UK", 3, {0, 4}, "<none>", "0"},
        {"hip under UK", 3, {0, 1}, "5", "0"},
        {"SA", 15, {0, 0}, "<none>", "0"},
        {"NS", 2, {0, 0}, "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Host("T1.zqi"));
        m_doc.eDesignCode = c.nCode;
        m_doc.vSetCommonInt(65, 5);
        m_truss.m_Type = c.type;
        m_truss.vExchangeCodeSection(&m_doc, 1, File());
        EXPECT_EQ(Key("UK", "HipTankLoad"), CString(c.pszHipTank)) << c.pszName;
        EXPECT_EQ(Key("UK", "OvhActive"), CString(c.pszOverhang)) << c.pszName;
        CString strCode;
        strCode.Format("%d", c.nCode);
        EXPECT_EQ(Key("Code", "Code"), strCode) << c.pszName;
    }
    m_truss.m_bSmallBuilding = 1;
    m_truss.m_CodeSettings.vSetClassification("notset");
    m_truss.vExchangeCodeSection(&m_doc, 1, File());
    EXPECT_EQ(Key("UK", "SmallBuilding"), CString("1"));
    m_truss.m_CodeSettings.vSetClassification("Unspecified");
    m_truss.vExchangeCodeSection(&m_doc, 1, File());
    EXPECT_EQ(Key("UK", "SmallBuilding"), CString("0"));
    EXPECT_EQ(m_truss.m_bSmallBuilding, 0);
}

// The girder the general page sets is the one the design program gets, and
// the one it sends back: a member written and read back is the same girder,
// and a design program that makes a member a girder (or not) is followed.
TEST_F(DesignSectionsTest, CodeSectionCarriesTheGeneralPagesGirderBothWays)
{
    m_doc.eDesignCode = 3;
    struct Case
    {
        const char* pszName;
        BYTE bGirder;
        const char* pszKey;
    };
    const Case aWritten[] = {{"a girder", 1, "1"}, {"a plain truss", 0, "0"}};
    for (const Case& c : aWritten)
    {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(Host("T1.zqi"));
        m_truss.vSetHasReturn(c.bGirder);
        m_truss.vExchangeCodeSection(&m_doc, 1, File());
        EXPECT_EQ(Key("UK", "Girder"), CString(c.pszKey));
        for (BYTE bBefore : {BYTE(0), BYTE(1)})
        {
            CRTruss back;
            back.m_strMark = back.m_strDesignName = "T1";
            back.vSetHasReturn(bBefore);
            back.vExchangeCodeSection(&m_doc, 0, File());
            EXPECT_EQ(back.bHasReturn(), c.bGirder != 0) << "read into a truss with the flag " << int(bBefore);
            EXPECT_EQ(back.bIsGirder(), c.bGirder != 0);
        }
    }
    // A file without the key leaves the member as it is.
    WriteDesignFile("[Code]\r\nCode=3\r\n");
    for (BYTE bBefore : {BYTE(0), BYTE(1)})
    {
        m_truss.vSetHasReturn(bBefore);
        m_truss.vExchangeCodeSection(&m_doc, 0, File());
        EXPECT_EQ(m_truss.bHasReturn(), bBefore != 0);
    }
}

TEST_F(DesignSectionsTest, LoadSectionLinesBothWays)
{
    m_truss.m_DeadLoad.m_bOwnValues = 0;
    m_truss.m_LiveLoad.m_bOwnValues = 0;
    WriteDesignFile("[Load]\r\nCC=1\r\nDead_Constr=5\r\nDead_No=3\r\nDead_1=2,4,650\r\nDead_2=1,2\r\n"
                    "Dead_3=0,1,700,1.5\r\nLive_No=2\r\nLive_1=1,1,200,1.0\r\nLive_2=1,2,300,1.0,1\r\n");
    m_truss.m_dLoadCC = 0.6;
    m_truss.m_nConstrDeadMode = 1;
    m_truss.vExchangeLoadSection(&m_doc, 0, File());
    EXPECT_DOUBLE_EQ(m_truss.m_dLoadCC, 0.6);
    EXPECT_EQ(m_truss.m_nConstrDeadMode, 1);
    ASSERT_EQ(m_truss.m_DeadLoad.nGetCount(), 2);
    EXPECT_EQ(m_truss.m_DeadLoad.nGetItemNo(0), 2);
    EXPECT_EQ(m_truss.m_DeadLoad.nGetItemKind(0), 4);
    EXPECT_DOUBLE_EQ(m_truss.m_DeadLoad.dGetLoad(2), 650);
    EXPECT_DOUBLE_EQ(m_truss.m_DeadLoad.dGetFactor(2), 1.2);
    ASSERT_EQ(m_truss.m_LiveLoad.nGetCount(), 2);
    EXPECT_FALSE(m_truss.m_LiveLoad.bIsActive(1));
    EXPECT_TRUE(m_truss.m_LiveLoad.bIsActive(2));
    bWriteProfileString("Load", "LiveActive", "1", File());
    bWriteProfileString("Load", "CC", "1200", File());
    m_truss.vExchangeLoadSection(&m_doc, 0, File());
    EXPECT_TRUE(m_truss.m_LiveLoad.bIsActive(1));
    EXPECT_DOUBLE_EQ(m_truss.m_dLoadCC, 1200);

    std::filesystem::remove(Host("T1.zqi"));
    m_truss.vExchangeLoadSection(&m_doc, 1, File());
    EXPECT_EQ(Key("Load", "CC"), CString("1200"));
    EXPECT_EQ(Key("Load", "Dead_No"), CString("2"));
    EXPECT_EQ(Key("Load", "Dead_1"), CString("2,4,650"));
    EXPECT_EQ(Key("Load", "Live_2"), CString("1,2,300,1.000000,1"));
    EXPECT_EQ(Key("Load", "LiveActive"), CString("<none>"));
    EXPECT_EQ(Key("Load", "Roving"), CString("0"));
    m_truss.m_bRovingLoad = 1;
    m_truss.vExchangeLoadSection(&m_doc, 1, File());
    EXPECT_EQ(Key("Load", "Roving"), CString("1"));
    // A valley's type carries no roving load, whatever its flag says.
    m_truss.m_Type.m_nVariant = 4;
    m_truss.vExchangeLoadSection(&m_doc, 1, File());
    EXPECT_EQ(Key("Load", "Roving"), CString("0"));
}

TEST_F(DesignSectionsTest, OwnLoadValuesAreWrittenNotRead)
{
    m_truss.vExchangeLoadSection(&m_doc, 1, File());
    EXPECT_EQ(Key("Load", "Dead_A"), CString("750.000000"));
    EXPECT_EQ(Key("Load", "Dead_D"), CString("900.000000"));
    EXPECT_EQ(Key("Load", "Live_C2"), CString("0,1.000000,0"));
    EXPECT_EQ(Key("Load", "Dead_No"), CString("<none>"));
    EXPECT_EQ(m_truss.m_DeadLoad.strGetItemName(3), CString("Louvred hip tile"));
    m_truss.m_DeadLoad.m_bOwnValues = 0;
    EXPECT_EQ(m_truss.m_DeadLoad.strGetItemName(999), CString("Louvred hip tile"));
    m_truss.m_DeadLoad.vAddItem(7, 4, 10, 1.0);
    EXPECT_EQ(m_truss.m_DeadLoad.strGetItemName(7), CString("Bottom chord"));
}

TEST_F(DesignSectionsTest, CommonLoadValuesOverASelection)
{
    CRDeadLoad a, b;
    CRLiveLoad la, lb;
    b.vSetLoad(0, 750.8);
    CObArray aDead;
    aDead.Add(&a);
    aDead.Add(nullptr);
    aDead.Add(&b);
    double d = 0;
    EXPECT_TRUE(bCommonDeadLoad(0, aDead, d));
    EXPECT_DOUBLE_EQ(d, 750);
    b.vSetLoad(0, 752);
    EXPECT_FALSE(bCommonDeadLoad(0, aDead, d));
    EXPECT_TRUE(bCommonDeadActive(aDead));
    lb.vSetFactor(1, 1.02);
    CObArray aLive;
    aLive.Add(&la);
    aLive.Add(&lb);
    EXPECT_FALSE(bCommonLiveFactor(1, aLive, d));
    bool bActive = true;
    EXPECT_TRUE(bCommonLiveActive(1, aLive, bActive));
    EXPECT_FALSE(bActive);
}

namespace {
KvLoadStringHookFn g_pfnTable = nullptr;
// The resource library's table with the size key's text renamed.
BOOL RenamedSizeKeys(UINT nID, CString& rString)
{
    if (nID == 62730) {
        rString = "Size_%c";
        return TRUE;
    }
    return g_pfnTable != nullptr && g_pfnTable(nID, rString);
}
} // namespace

// Each size's key is the table's text for it, asked once or many times, and
// follows the table when it changes.
TEST_F(DesignSectionsTest, SizeKeysAreTheTablesTextForEverySize)
{
    const struct
    {
        int nId;
        const char* pszKey;         // with the table's own text
        const char* pszRenamedKey;  // with the size key's text renamed
    } cases[] = {
        {-2, "Dim_A ", "Dim_A "},  {-1, "Dim_A!", "Dim_A!"}, {0, "Dim_A", "Size_A"},   {7, "Dim_H", "Size_H"},
        {11, "", ""},              {30, "Dim__", "Size__"},  {31, "Dim_AA", "Dim_AA"}, {38, "Dim_AH", "Dim_AH"},
        {39, "Dim_WP2T", "Dim_WP2T"}, {40, "Dim_WP2B", "Dim_WP2B"}, {41, "Dim_TVEV", "Dim_TVEV"},
        {42, "Dim_TVCH", "Dim_TVCH"}, {46, "Dim_AP", "Dim_AP"}, {63, "Dim_Aa", "Dim_Aa"}, {64, "Dim_Ab", "Dim_Ab"},
    };
    // The table's text, the renamed text, and the table's text again; each
    // key asked twice.
    for (const bool bRenamed : {false, true, false}) {
        KvLoadStringHookFn pfnBefore = nullptr;
        if (bRenamed) {
            g_pfnTable = KvSetLoadStringHook(RenamedSizeKeys);
            pfnBefore = g_pfnTable;
        }
        KvTableStringsChanged();
        for (int nAsk = 0; nAsk < 2; ++nAsk)
            for (const auto& c : cases)
                EXPECT_STREQ(strGetDimKey(c.nId), bRenamed ? c.pszRenamedKey : c.pszKey)
                    << "size " << c.nId << (bRenamed ? " renamed" : "") << ", ask " << nAsk;
        if (bRenamed) {
            KvSetLoadStringHook(pfnBefore);
            KvTableStringsChanged();
        }
    }
}

TEST_F(DesignSectionsTest, TimberSectionsBothWays)
{
    m_truss.m_Bracing.m_bActive = 0;
    m_truss.m_Bracing.vExchangeDesignFile(true, File());
    EXPECT_EQ(Key("Timb", "Brac_A"), CString("<none>"));
    WriteDesignFile("[Timb]\r\nBrac_No=3\r\nBrac_1=2,4,1,3,450\r\nBrac_2=2,4,1,3\r\nBrac_3=2,4,1,3,450,1\r\n"
                    "Dim_No=3\r\nDim_1=5,6,145,C24\r\nDim_2=1,2,95,\r\nDim_3=7,8,120,C16,1,200,x\r\n");
    m_truss.m_Bracing.m_bOwnValues = 0;
    m_truss.m_Bracing.vExchangeDesignFile(false, File());
    ASSERT_EQ(m_truss.m_Bracing.nGetCount(), 2);
    EXPECT_EQ(m_truss.m_Bracing.nGetKindOf(2), 4);
    EXPECT_DOUBLE_EQ(m_truss.m_Bracing.dGetItemDouble(2), 450);
    m_truss.m_Dimensions.m_bOwnValues = 0;
    m_truss.m_Dimensions.vExchangeDesignFile(false, File(), m_truss, &m_doc);
    ASSERT_EQ(m_truss.m_Dimensions.nGetCount(), 3);
    EXPECT_EQ(m_truss.m_Dimensions.GetGrade(5), CString("C24"));
    EXPECT_EQ(m_truss.m_Dimensions.nGetLockCode(5), -1);
    EXPECT_EQ(m_truss.m_Dimensions.nGetDim(1), 95);
    EXPECT_EQ(m_truss.m_Dimensions.GetExtraText(7), CString("x"));
}

// The project's bracing and timber lists, read from a design file, write
// the lines they were read from: a covering only after a sheet's item, an
// extra text only where there is one, a blank for no grade.
TEST_F(DesignSectionsTest, ProjectTimberListsWriteTheLinesTheyWereReadFrom)
{
    const char* const apszBracing[] = {"2,4,1,3,450", "2,1,1,3,450,1", "5,2,0,7,1200,3"};
    const char* const apszSizes[] = {"5,6,145,C24,-1,0", "7,8,120,C16,1,200,x", "1,2,95, ,-1,0"};
    CString strFile = "[Timb]\r\nBrac_No=3\r\n";
    for (int i = 0; i < 3; ++i)
        strFile += strDesignFormat("Brac_%d=%s\r\n", i + 1, apszBracing[i]);
    strFile += "Dim_No=3\r\n";
    for (int i = 0; i < 3; ++i)
        strFile += strDesignFormat("Dim_%d=%s\r\n", i + 1, apszSizes[i]);
    WriteDesignFile((LPCTSTR)strFile);
    m_truss.m_Bracing.m_bOwnValues = 0;
    m_truss.m_Bracing.vExchangeDesignFile(false, File());
    m_truss.m_Dimensions.m_bOwnValues = 0;
    m_truss.m_Dimensions.vExchangeDesignFile(false, File(), m_truss, &m_doc);
    WriteDesignFile("");
    m_truss.m_Bracing.m_bActive = 1;
    m_truss.m_Bracing.vExchangeDesignFile(true, File());
    m_truss.m_Dimensions.vExchangeDesignFile(true, File(), m_truss, &m_doc);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Key("Timb", strDesignFormat("Brac_%d", i + 1)), CString(apszBracing[i])) << "bracing " << i + 1;
        EXPECT_EQ(Key("Timb", strDesignFormat("Dim_%d", i + 1)), CString(apszSizes[i])) << "size " << i + 1;
    }
}

// A damaged count of billions reads the lines the section has, at once and
// in number order; a line past the count, or numbered with a leading zero,
// is no line of the list, as before.
TEST_F(DesignSectionsTest, RecordListsOfHugeCountsReadOnlyTheLinesPresent)
{
    struct Case
    {
        const char* pszName;
        const char* pszSection;
        const char* pszRest; // a line's items after its first
        std::function<int()> fnRead;
        std::function<int(int)> fnNumberAt; // none where a record keeps no number
    };
    CRTruss& t = m_truss;
    const Case aCases[] = {
        {"Dead", "[Load]\r\n", ",1,650",
         [&] {
             t.m_DeadLoad.m_bOwnValues = 0;
             t.m_DeadLoad.vExchangeDesignFile(false, File());
             return t.m_DeadLoad.nGetCount();
         },
         [&](int i) { return t.m_DeadLoad.nGetItemNo(i); }},
        {"Live", "[Load]\r\n", ",1,200,1.0",
         [&] {
             t.m_LiveLoad.m_bOwnValues = 0;
             t.m_LiveLoad.vExchangeDesignFile(false, File(), -1);
             return t.m_LiveLoad.nGetCount();
         },
         nullptr},
        {"Brac", "[Timb]\r\n", ",4,1,3,450",
         [&] {
             t.m_Bracing.m_bOwnValues = 0;
             t.m_Bracing.vExchangeDesignFile(false, File());
             return t.m_Bracing.nGetCount();
         },
         [&](int i) { return t.m_Bracing.nGetIdAt(i); }},
        {"Dim", "[Timb]\r\n", ",1,45,C24,-1,0",
         [&] {
             t.m_Dimensions.m_bOwnValues = 0;
             t.m_Dimensions.vExchangeDesignFile(false, File(), t, &m_doc);
             return t.m_Dimensions.nGetCount();
         },
         [&](int i) { return t.m_Dimensions.nGetIdAt(i); }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::string strName(c.pszName), strRest(c.pszRest);
        // The first item of each line is its number, so the order read shows.
        std::string strFile = c.pszSection + strName + "_No=2147483647\r\n";
        for (const char* pszNumber : {"2147483647", "5", "1"})
            strFile += strName + "_" + pszNumber + "=" + pszNumber + strRest + "\r\n";
        strFile += strName + "_07=99" + strRest + "\r\n";
        WriteDesignFile(strFile);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(c.fnRead(), 3);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        if (c.fnNumberAt) {
            EXPECT_EQ(c.fnNumberAt(0), 1);
            EXPECT_EQ(c.fnNumberAt(1), 5);
            EXPECT_EQ(c.fnNumberAt(2), 2147483647);
        }

        WriteDesignFile(c.pszSection + strName + "_No=4\r\n" + strName + "_5=5" + strRest + "\r\n" + strName +
                        "_4=4" + strRest + "\r\n");
        ASSERT_EQ(c.fnRead(), 1);
        if (c.fnNumberAt)
            EXPECT_EQ(c.fnNumberAt(0), 4);
    }
}

TEST_F(DesignSectionsTest, OwnTimberSizesGoUnderTheKeysOfTheType)
{
    struct Case
    {
        const char* pszName;
        CRTrussType type;
        short nWallPlates;
        const char* pszKey;
        bool bWritten;
    } cases[] = {
        {"K bracing, id 43", {4, 2}, 1, "Dim_B", true},
        {"K bracing, no id 0", {4, 2}, 1, "Dim_A", false},
        {"spandrel top chord", {7, 0}, 1, "Dim_K", true},
        {"spandrel web only in the web line", {7, 0}, 1, "Dim_L", false},
        {"wall panel, one plate", {9, 0}, 1, "Dim_WP2T", false},
        {"wall panel, two plates", {9, 0}, 2, "Dim_WP2T", true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Host("T1.zqi"));
        m_truss.m_Type = c.type;
        m_truss.m_nWallPlateCount = c.nWallPlates;
        m_truss.m_Dimensions.vSetDefaults(&m_doc);
        m_truss.m_Dimensions.vExchangeDesignFile(true, File(), m_truss, &m_doc);
        EXPECT_EQ(Key("Timb", c.pszKey) != CString("<none>"), c.bWritten) << c.pszName;
    }
    m_truss.m_Dimensions.vSetGrade(29, "C24");
    m_truss.m_Dimensions.m_bGradeActive = 0;
    m_truss.m_Type = CRTrussType(7, 0);
    m_truss.m_Dimensions.vExchangeDesignFile(true, File(), m_truss, &m_doc);
    // Without the grade switch the grade goes as a blank.
    EXPECT_EQ(Key("Timb", "Dim_U").Find(", ,"), Key("Timb", "Dim_U").Find(','));

    // A size line is "%d,%s,%d,%d" of depth, grade (a blank for none), lock
    // code and largest depth, whatever they hold.
    struct Size
    {
        int nDepth;
        const char* pszGrade;
        int nLock, nMax;
    } sizes[] = {{0, "", 0, 0},
                 {-1, "C24", -1, -1},
                 {2147483647, "T 14 long grade name, with a comma", -2147483647 - 1, 123},
                 {-2147483647 - 1, " ", 2147483647, -45}};
    m_truss.m_Dimensions.m_bGradeActive = 1;
    // The spandrel's top chord, at place 28 of the record, goes as "Dim_U".
    const int nId = m_truss.m_Dimensions.nGetIdAt(28);
    for (const Size& size : sizes) {
        m_truss.m_Dimensions.vSetDim(nId, size.nDepth);
        m_truss.m_Dimensions.vSetGrade(nId, size.pszGrade);
        m_truss.m_Dimensions.vSetItemExtra(nId, size.nLock);
        m_truss.m_Dimensions.vSetItemValue(nId, size.nMax);
        m_truss.m_Dimensions.vExchangeDesignFile(true, File(), m_truss, &m_doc);
        char szExpected[200];
        std::snprintf(szExpected, sizeof szExpected, "%d,%s,%d,%d", size.nDepth, *size.pszGrade ? size.pszGrade : " ",
                      size.nLock, size.nMax);
        EXPECT_EQ(Key("Timb", "Dim_U"), CString(szExpected)) << size.pszGrade;
    }
}

// A loose-timber member whose type follows the main truss, or goes one size
// above it, sends the depth of the main truss beside it instead of its own:
// its top chord for rafters, its bottom chord for ceilings and beams (the
// truss has no design file, so its own record's ids 0 and 2 count).
TEST_F(DesignSectionsTest, LooseTimberAlternativesSetTheDepthSent)
{
    struct Case
    {
        const char* pszName;
        short nVariant;
        short nRule;
        int nMainTop;
        const char* pszKey;
        const char* pszDepth;
    } cases[] = {
        {"rafter, material settings", 0, 0, 120, "Dim_F", "200"},
        {"rafter follows the top chord", 0, 1, 120, "Dim_F", "120"},
        {"rafter one size above the top chord", 0, 2, 120, "Dim_F", "135"},
        {"ceiling follows the bottom chord", 1, 1, 120, "Dim_G", "95"},
        {"ceiling one size above the bottom chord", 1, 2, 120, "Dim_G", "110"},
        {"hip board", 2, 2, 120, "Dim_H", "135"},
        {"timber beam follows the bottom chord", 3, 1, 120, "Dim_I", "95"},
        {"alternative rafter under the rafter's key", 13, 1, 120, "Dim_F", "120"},
        {"alternative ceiling under the ceiling's key", 14, 2, 120, "Dim_G", "110"},
        {"one size above a UK depth", 0, 2, 97, "Dim_F", "112"},
        {"ridge board has no alternative", 4, 2, 120, "Dim_J", "200"},
        {"no main-truss depth to follow", 0, 1, 0, "Dim_F", "200"},
    };
    CRTruss main(&m_doc, 0);
    main.m_Pnt[0] = CGPoint(0, 600);
    main.m_Pnt[1] = CGPoint(4000, 600);
    main.m_Dimensions.vSetDefaults(&m_doc);
    main.m_Dimensions.vSetDim(2, 95);
    m_doc.pGetTrussAr()->Add(&main);
    m_doc.pGetTrussAr()->m_aNames.Add("M1");
    m_truss.m_Pnt[0] = CGPoint(0, 0);
    m_truss.m_Pnt[1] = CGPoint(4000, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(Host("T1.zqi"));
        main.m_Dimensions.vSetDim(0, c.nMainTop);
        m_doc.pGetFormats()->vSetAlternative(c.nVariant, c.nRule);
        m_truss.m_Type = CRTrussType(5, c.nVariant);
        m_truss.m_Dimensions.vSetDefaults(&m_doc);
        for (int nId : {5, 6, 7, 8, 9, 23, 24})
            m_truss.m_Dimensions.vSetDim(nId, 200);
        m_truss.vExchangeTimberActivity(&m_doc, 1, File(), 0);
        const CString strLine = Key("Timb", c.pszKey);
        EXPECT_EQ(strLine.Left(strLine.Find(',')), CString(c.pszDepth)) << (LPCTSTR)strLine;
    }
    // The whole design file that Truss > Design writes carries it too.
    std::filesystem::remove(Host("T1.zqi"));
    main.m_Dimensions.vSetDim(0, 120);
    m_doc.pGetFormats()->vSetAlternative(0, 2);
    m_truss.m_Type = CRTrussType(5, 0);
    m_truss.m_Dimensions.vSetDefaults(&m_doc);
    m_truss.m_Dimensions.vSetDim(5, 200);
    Exchange(1);
    EXPECT_EQ(Key("Timb", "Dim_F").Left(4), CString("135,"));
    // Without a main truss beside it the member keeps its own depth.
    m_doc.pGetTrussAr()->RemoveAt(1);
    std::filesystem::remove(Host("T1.zqi"));
    Exchange(1);
    EXPECT_EQ(Key("Timb", "Dim_F").Left(4), CString("200,"));
}

TEST_F(DesignSectionsTest, JoistSectionOnlyForJoistsAndJoistAttics)
{
    m_truss.vExchangeJoistSection(&m_doc, 1, File());
    EXPECT_FALSE(std::filesystem::exists(Host("T1.zqi")));
    m_truss.m_Type = CRTrussType(8, 0);
    m_truss.m_nEndType[0] = 0;
    m_truss.m_nEndType[1] = 2;
    CRStrongbackData strongback;
    strongback.m_nState = CRStrongbackData::STATE_BOTH;
    m_truss.pGetAuxData()->m_aStrongbacks.Add(strongback);
    m_truss.vExchangeJoistSection(&m_doc, 1, File());
    EXPECT_EQ(Key("Tralvek", "End"), CString("1,3"));
    EXPECT_EQ(Key("Tralvek", "TrimmingJoist"), CString("0"));
    // The strongback list comes before the deflection limit, the last key.
    const std::string strText = ReadHostFile(Host("T1.zqi"));
    EXPECT_LT(strText.find("\nSB"), strText.find("MaxFloorDeflectionPercent=")) << strText;
    EXPECT_EQ(strText.find('=', strText.find("MaxFloorDeflectionPercent=") + 26), std::string::npos) << strText;

    WriteDesignFile("[Tralvek]\r\nEnd=3,1\r\nMultiWebBlocks=3\r\n");
    m_doc.vSetCommonInt(326, 1);
    m_truss.vExchangeJoistSection(&m_doc, 0, File());
    EXPECT_EQ(m_truss.nGetEndType(0), 2);
    EXPECT_EQ(m_truss.nGetEndType(1), 0);
    EXPECT_EQ(m_truss.m_nInternalSupportType, 3);
    EXPECT_EQ(m_truss.m_bUseLMWebs, 1);
    m_doc.vSetCommonInt(326, 2);
    WriteDesignFile("[Tralvek]\r\nEnd=5\r\n");
    m_truss.vExchangeJoistSection(&m_doc, 0, File());
    EXPECT_EQ(m_truss.m_bUseLMWebs, 0);
    EXPECT_EQ(m_truss.nGetEndType(0), 2);
}

TEST_F(DesignSectionsTest, AJoistsWebTypeReadsAsTheJoistProductKnowsIt)
{
    m_truss.m_Type = CRTrussType(8, 0);
    m_doc.vSetCommonInt(231, 14);
    const struct
    {
        const char* pszName;
        const char* pszFile;
        int nExpected;
    } cases[] = {
        {"a stored type the product makes", "[Tralvek]\r\nLMWebType=10\r\n", 10},
        {"a stored type the product does not make", "[Tralvek]\r\nLMWebType=7\r\n", 0},
        {"no type: the joist height picks it", "[Tralvek]\r\nHeight=305\r\n", 12},
        {"no type, an unknown height: the project's default", "[Tralvek]\r\nHeight=111\r\n", 14},
        {"neither: the project's default", "[Tralvek]\r\nEnd=1,1\r\n", 14},
    };
    for (const auto& c : cases)
    {
        WriteDesignFile(c.pszFile);
        m_truss.vSetJoistWebType(-5);
        m_truss.vExchangeJoistSection(&m_doc, 0, File());
        EXPECT_EQ(m_truss.nGetJoistWebType(), c.nExpected) << c.pszName;
    }
    // What the joist writes, it reads back.
    m_truss.vSetJoistWebType(16);
    m_truss.vExchangeJoistSection(&m_doc, 1, File());
    m_truss.vSetJoistWebType(0);
    m_truss.vExchangeJoistSection(&m_doc, 0, File());
    EXPECT_EQ(m_truss.nGetJoistWebType(), 16);
}

TEST_F(DesignSectionsTest, CommonFileByCode)
{
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    auto Common = [&](const char* pszSection, const char* pszKey) {
        return strGetProfileString(pszSection, pszKey, "<none>", strCommon);
    };
    m_doc.eDesignCode = 3;
    m_doc.pGetCommon()->vSetText(9, "UK-");
    for (int n : {252, 256, 347})
        m_doc.vSetCommonInt(n, 0);
    m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
    EXPECT_EQ(Common("General", "Prefix"), CString("UK-"));
    EXPECT_EQ(Common("Tralvek", "MaxWidth"), CString("122,97"));
    EXPECT_EQ(Common("Tralvek", "MinBlockThickness"), CString("35"));
    EXPECT_EQ(Common("Tralvek", "ApplyInstantaneousLimit"), CString("<none>"));
    EXPECT_EQ(Common("Tralvek", "ChipBoard"), CString("<none>"));
    EXPECT_EQ(Common("Attic_EC5", "ChipBoard"), CString("<none>"));
    m_truss.m_Type = CRTrussType(8, 0);
    m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
    EXPECT_NE(Common("Tralvek", "ChipBoard"), CString("<none>"));

    m_doc.eDesignCode = 102;
    m_doc.vSetCommonInt(342, 0);
    m_doc.vSetCommonInt(142, 1);
    m_doc.vSetCommonInt(177, 7);
    m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
    EXPECT_EQ(Common("Tralvek", "QvnEC5Vibration"), CString("1"));
    EXPECT_NE(Common("Attic_EC5", "ChipBoard"), CString("<none>"));
    EXPECT_EQ(Common("AutoFit", "HipSmartWeb"), CString("0"));
    m_doc.eDesignCode = 4;
    m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
    EXPECT_EQ(Common("General", "Prefix"), CString("<none>"));
}

// Every truss's write gives the common file the project's keys: each
// write shows the project as it is then, whatever changed since the last.
TEST_F(DesignSectionsTest, CommonFileFollowsEveryChangeOfTheProjectBetweenTwoWrites)
{
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    CRTruss other;
    other.m_strMark = other.m_strDesignName = "T2";
    struct Case
    {
        const char* pszName;
        const char* pszSection;
        const char* pszKey;
        std::function<void(CKapDoc&)> change;
        const char* pszAfter;
    };
    const Case cases[] = {
        {"a number", "General", "IntLayout", [](CKapDoc& d) { d.vSetCommonInt(196, 3); }, "3"},
        {"a value", "AutoFit", "ValleyWeb",
         [](CKapDoc& d) { d.vSetCommonInt(110, 2); d.pGetCommon()->vSetReal(53, 12.5); }, "2,12.500000"},
        {"a flag", "General", "IntStab", [](CKapDoc& d) { d.pGetCommon()->vSetFlag(3, 1); }, "1"},
        {"a text", "WindAndSnow", "Location", [](CKapDoc& d) { d.pGetCommon()->vSetText(26, "Nord"); }, "Nord"},
        {"the template", "General", "FromTemplate", [](CKapDoc& d) { d.vSetTemplateName("Roofs"); }, "Roofs"},
        {"a roof covering", "Bracing", "BattenInfo_2",
         [](CKapDoc& d) { d.pGetBattenData(1)->dM3 = 4.25; }, nullptr},
        {"the wind's category", "WindAndSnow", "Mischkategorie",
         [](CKapDoc& d) { d.pGetWindInput()->m_nTerrainMix = 2; }, "2"},
        {"the design code", "General", "Prefix", [](CKapDoc& d) { d.eDesignCode = 4; }, "<none>"},
        {"a truss more", "General", "TrussNoPly", [&](CKapDoc& d) { d.pGetTrussAr()->Add(&other); }, nullptr},
        {"the project's name", "General", "ProjectName",
         [](CKapDoc& d) { d.SetPathName("D:\\jobs\\house\\garage.kqp", FALSE); }, "garage"},
    };
    for (const Case& c : cases)
    {
        m_doc.eDesignCode = 3;
        m_doc.pGetCommon()->vSetText(9, "UK-");
        m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
        const CString strBefore = strGetProfileString(c.pszSection, c.pszKey, "<none>", strCommon);
        c.change(m_doc);
        m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
        const CString strAfter = strGetProfileString(c.pszSection, c.pszKey, "<none>", strCommon);
        if (c.pszAfter != nullptr)
            EXPECT_EQ(strAfter, CString(c.pszAfter)) << c.pszName;
        EXPECT_NE(strAfter, strBefore) << c.pszName;
    }
    m_doc.pGetTrussAr()->RemoveAt(m_doc.pGetTrussAr()->GetSize() - 1);
}

TEST_F(DesignSectionsTest, CommonFileReadBack)
{
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    WriteHostFile(Host("general.zqi"), "[General]\r\nPlateTolerance=2\r\n[Attic_EC5]\r\nChipBoard=150,2150\r\n"
                                       "PlasterBoard=12,2000,7,650\r\n");
    m_doc.eDesignCode = 3;
    m_doc.pGetCommon()->vSetReal(148, 700);
    WriteDesignFile("[Dim]\r\nState=1\r\n");
    m_truss.vReadDesignState(&m_doc);
    m_truss.vExchangeProjectFile(&m_doc, 0, strCommon);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(139), 5);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(146), 22);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(147), 2150);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(148), 700);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(149), 12);
    EXPECT_EQ(m_doc.nGetCommonInt(330), 1);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(151), 650);

    WriteHostFile(Host("general.zqi"), "[General]\r\nPlateTolerance=-1\r\n");
    m_truss.vExchangeProjectFile(&m_doc, 0, strCommon);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(139), -1);
    EXPECT_EQ(m_truss.m_nDesignState, 2);
}

// Without the board keys the stored board values stay unless they are out
// of their range, which brings back the defaults; the plasterboard switch
// is left as it was.
TEST_F(DesignSectionsTest, MissingBoardKeysKeepTheStoredValuesInTheirRangeOnly)
{
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    WriteHostFile(Host("general.zqi"), "[General]\r\nPlateTolerance=-1\r\n[Attic_EC5]\r\nChipBoard=\r\n");
    m_doc.eDesignCode = 3;
    const struct
    {
        int nSetting;
        double dStored, dRead;
    } boards[] = {{146, 150, 22}, {147, 3000, 3000}, {148, 1, 740}, {149, 12, 12}, {150, 10001, 2000}, {151, 600, 600}};
    for (const auto& b : boards)
        m_doc.pGetCommon()->vSetReal(b.nSetting, b.dStored);
    m_doc.vSetCommonInt(330, 1);
    m_truss.vExchangeProjectFile(&m_doc, 0, strCommon);
    for (const auto& b : boards)
        EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(b.nSetting), b.dRead) << b.nSetting;
    EXPECT_EQ(m_doc.nGetCommonInt(330), 1);
}

// Outside the British and Irish Eurocodes the joist deflection limit under
// the vibration rule is written only while that rule is on.
TEST_F(DesignSectionsTest, TheVibrationDeflectionLimitIsWrittenOnlyWithTheRuleOn)
{
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    m_doc.eDesignCode = 3;
    m_doc.vSetCommonInt(317, 480);
    for (const int nRule : {0, 1})
    {
        std::filesystem::remove(Host("general.zqi"));
        m_doc.vSetCommonInt(319, nRule);
        m_truss.vExchangeProjectFile(&m_doc, 1, strCommon);
        EXPECT_EQ(strGetProfileString("Tralvek", "DeflectionLimitEC5", "<none>", strCommon),
                  CString(nRule != 0 ? "480" : "<none>"))
            << nRule;
        EXPECT_EQ(strGetProfileString("Tralvek", "QvnEC5Vibration", "<none>", strCommon), CString(nRule != 0 ? "1" : "0"));
    }
}

// Developer test flag 55 lifts the code's smallest fastener tolerance, as it
// does on the code settings page.
TEST_F(DesignSectionsTest, TestFlag55LetsAReadToleranceBelowTheCodesSmallest)
{
    const CString strCommon = "D:\\jobs\\house\\general.zqi";
    WriteHostFile(Host("general.zqi"), "[General]\r\nPlateTolerance=2\r\n");
    m_doc.eDesignCode = 3;
    CWinApp app("DesignSectionsTest");
    CWnd mainWnd;
    app.m_pMainWnd = &mainWnd;
    CRTestFlags flags;
    flags.vSetOwner(&mainWnd);
    flags.vSet(55, 1);
    m_truss.vExchangeProjectFile(&m_doc, 0, strCommon);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonReal(139), 2);
    flags.vSetOwner(nullptr);
    app.m_pMainWnd = nullptr;
}

} // namespace
