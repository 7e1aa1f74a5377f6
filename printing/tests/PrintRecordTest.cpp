// The project's print record in the stored forms of old and new projects:
// what each format holds, what an older file leaves at its defaults, and
// the scale an older format can only hold as a whole number.
#include "core/tests/DocArchiveSupport.h"
#include "printing/RPrint.h"
#include "printing/tests/ListTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class PrintRecordTest : public ListTest
{
protected:
    static void vText(std::vector<BYTE>& a, const char* psz)
    {
        a.push_back(BYTE(std::strlen(psz)));
        a.insert(a.end(), psz, psz + std::strlen(psz));
    }
    static void vWord(std::vector<BYTE>& a, unsigned n)
    {
        a.push_back(BYTE(n & 0xFF));
        a.push_back(BYTE(n >> 8));
    }
    static void vLong(std::vector<BYTE>& a, unsigned n)
    {
        vWord(a, n & 0xFFFF);
        vWord(a, n >> 16);
    }
    static void vDouble(std::vector<BYTE>& a, double d)
    {
        BYTE b[8];
        std::memcpy(b, &d, 8);
        a.insert(a.end(), b, b + 8);
    }
};

} // namespace

TEST_F(PrintRecordTest, EachFormatReadsWhatItHoldsAndLeavesTheRestAtItsDefaults)
{
    struct Case
    {
        const char* pszName;
        short nFormat;
        std::vector<BYTE> aBytes;
        std::vector<const char*> aForms; // strForm[0] to [3] after reading
        double dScale;
        int bAutoScale;
    };
    std::vector<Case> aCases;
    {
        // Before 162: one form, then the language and a whole scale.
        std::vector<BYTE> a;
        vText(a, "old.sec");
        vText(a, "eng");
        vWord(a, 250);
        aCases.push_back({"161", 161, a, {"old.sec", "frame01.sec", "", ""}, 250.0, 0});
    }
    {
        // Two forms: the fourth is the first again; no automatic scale yet.
        std::vector<BYTE> a;
        vText(a, "eng");
        vWord(a, 75);
        vWord(a, 2);
        vText(a, "a.sec");
        vText(a, "b.sec");
        aCases.push_back({"243 with two forms", 243, a, {"a.sec", "b.sec", "", "a.sec"}, 75.0, 0});
    }
    {
        // Six forms: four are kept, two are read past.
        std::vector<BYTE> a;
        vText(a, "eng");
        vWord(a, 75);
        vWord(a, 6);
        for (const char* psz : {"a", "b", "c", "d", "e", "f"})
            vText(a, psz);
        vLong(a, 1);
        aCases.push_back({"244 with six forms", 244, a, {"a", "b", "c", "d"}, 75.0, 1});
    }
    {
        std::vector<BYTE> a;
        vText(a, "eng");
        vDouble(a, 62.5);
        vWord(a, 4);
        for (const char* psz : {"a", "b", "c", "d"})
            vText(a, psz);
        vLong(a, 0);
        aCases.push_back({"326", 326, a, {"a", "b", "c", "d"}, 62.5, 0});
    }
    for (Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CRPrint print;
        print.bAutoScale = 7;
        ASSERT_TRUE(bLoadFromDoc(m_doc, c.nFormat, c.aBytes, [&](CArchive& ar) { print.Serialize(ar); }));
        EXPECT_EQ(print.strLanguage, CString("eng"));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(print.strForm[i], CString(c.aForms[size_t(i)])) << "form " << i;
        EXPECT_EQ(print.dScale, c.dScale);
        EXPECT_EQ(print.bAutoScale, c.bAutoScale);
    }
}

// Saved for a format below 326 the scale is whole: 99.6 is kept as 100.
// The quotation's form, the logotype and the computed scale never go into
// the file.
TEST_F(PrintRecordTest, SavingKeepsFourFormsAndTheScaleAsTheFormatCanHoldIt)
{
    for (const short nFormat : {325, 326}) {
        SCOPED_TRACE(nFormat);
        CRPrint print;
        print.strLanguage = "eng";
        print.dScale = 99.6;
        print.bAutoScale = 1;
        print.dAutoScale = 500.0;
        print.bAutoScaleValid = 1;
        print.strLogo = "logo.bmp";
        for (int i = 0; i < CRPrint::nKinds; ++i)
            print.strForm[i] = std::string(1, char('a' + i)).c_str();
        std::vector<BYTE> aBytes = aStoreInDoc(m_doc, nFormat, [&](CArchive& ar) { print.Serialize(ar); });
        std::vector<BYTE> aExpected;
        vText(aExpected, "eng");
        if (nFormat < 326)
            vWord(aExpected, 100);
        else
            vDouble(aExpected, 99.6);
        vWord(aExpected, 4);
        for (const char* psz : {"a", "b", "c", "d"})
            vText(aExpected, psz);
        vLong(aExpected, 1);
        EXPECT_EQ(aBytes, aExpected);

        CRPrint read;
        ASSERT_TRUE(bLoadFromDoc(m_doc, nFormat, aBytes, [&](CArchive& ar) { read.Serialize(ar); }));
        EXPECT_EQ(read.dScale, nFormat < 326 ? 100.0 : 99.6);
        EXPECT_EQ(read.strForm[4], CString(""));
        EXPECT_EQ(read.bAutoScaleValid, 0);
    }
}
