// The type catalogue: its defaults per design code, the rules of its
// accessors, the project file at the current and at older formats, and the
// active flags in the settings file.
#include "app/KapDoc.h"
#include "app/TestFlags.h"
#include "kapdxf/ProfileExports.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/brelutils/BrelUtilsBase.h"
#include "platform/win32/WinSync.h"
#include "platform/win32/ui/WinResource.h"
#include "project/RCommon.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "trussdata/RFormats.h"
#include "trussdata/TrussType.h"
#include "view3d/RColorTable.h"
#include "ProfileCacheOn.h"

#include "platform/afx/tests/ExpectAfxThrow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace formats_test
{
using Bytes = std::vector<BYTE>;

Bytes Store(CRFormats& formats, short nFormat, short nDesignCode = 7)
{
    CKapDoc doc;
    // The format version and design code reach Serialize through the archive's document, so they
    // must be set before the archive is used.
    doc.m_nFormatVersion = nFormat;
    doc.eDesignCode = nDesignCode;
    CMemFile file;
    {
        // The inner block destroys the archive, which flushes its buffer into the file. Without it
        // the length read below could be short.
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        formats.Serialize(ar);
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// Reads as the document does: the tables, then the after-load step.
void Load(CRFormats& formats, Bytes bytes, short nFormat, short nDesignCode = 7, double dTimber = 45.0)
{
    CKapDoc doc;
    doc.m_nFormatVersion = nFormat;
    doc.eDesignCode = nDesignCode;
    // Real setting 28 is the project's timber width, which loading uses for some sizes that an
    // older project did not store.
    doc.pGetCommon()->vSetReal(28, dTimber);
    // The file works directly on this buffer without copying it, so the bytes must stay alive and
    // unchanged in size until loading ends. Taking them by value gives each load its own buffer.
    CMemFile file(bytes.data(), UINT(bytes.size()));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    formats.Serialize(ar);
    formats.vAfterLoad(ar);
}

struct Writer
{
    // Builds a project stream by hand, so that old formats can be tested without code that still
    // writes them. Each call appends at the end and returns the writer, so the order of the calls
    // is the order in the file.
    Bytes bytes;
    Writer& i16(short n) { return raw(&n, 2); }
    Writer& u8(BYTE b) { return raw(&b, 1); }
    Writer& f64(double d) { return raw(&d, 8); }
    Writer& raw(const void* p, size_t n)
    {
        const BYTE* pb = static_cast<const BYTE*>(p);
        bytes.insert(bytes.end(), pb, pb + n);
        return *this;
    }
    Writer& texts(const std::vector<std::string>& a)
    {
        i16(short(a.size()));
        // Each text is one length byte followed by its characters without a terminator, so test
        // texts must stay below 255 characters.
        for (const std::string& s : a)
            u8(BYTE(s.size())).raw(s.data(), s.size());
        return *this;
    }
    Writer& flags(size_t n, bool b)
    {
        i16(short(n));
        for (size_t i = 0; i < n; ++i)
            u8(b ? 1 : 0);
        return *this;
    }
    // One family of a project file between formats 171 and 416: mark
    // formats, names, start texts and visible flags.
    Writer& family(size_t n, const std::string& strMark)
    {
        // The four tables of a family carry the same count, though each is written with a count of
        // its own. The name "stored" differs from the real type names, so a name that was not
        // reloaded shows up.
        std::vector<std::string> marks(n, strMark), names(n, "stored"), starts(n, "1");
        return texts(marks).texts(names).texts(starts).flags(n, true);
    }
};

std::vector<CString> aMarks(const CRFormats& formats, int nFamily)
{
    std::vector<CString> a;
    for (int v = 0; v < formats.nGetVariantCount(nFamily); ++v)
        a.push_back(formats.GetMarkFormat(nFamily, v));
    return a;
}

// The type names come from the program's own resource library.
class Formats : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library is loaded once and shared by the tests that follow; just the resource handle
        // is swapped and put back for each test.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOld = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hLibrary);
    }
    void TearDown() override { AfxSetResourceHandle(m_hOld); }
    HINSTANCE m_hOld = nullptr;
};

class FormatsIni : public Formats
{
protected:
    void SetUp() override
    {
        Formats::SetUp();
        // The process id keeps test programs running side by side from sharing a settings file.
        m_strHost = "/tmp/kv_formats_" + std::to_string(getpid()) + ".ini";
        // The same file has two spellings: the drive form with backslashes for the profile
        // functions, and the host path for the standard library.
        m_strIni = "Z:" + m_strHost;
        for (char& c : m_strIni)
            if (c == '/')
                c = '\\';
        // A run that was broken off may have left the file behind, and old flags would change the
        // results.
        std::remove(m_strHost.c_str());
    }
    void TearDown() override
    {
        std::remove(m_strHost.c_str());
        Formats::TearDown();
    }
    std::string m_strHost, m_strIni;
};
} // namespace formats_test

using namespace formats_test;

TEST_F(Formats, NewCatalogueHoldsTheFiftyDefaultTypes)
{
    CRFormats formats;
    EXPECT_EQ(formats.nGetTypeCount(), 50);
    // A flat index counts the types of the families before it: family 0 has 9 types, so family 1
    // starts at 9, and family 5 with its 21 types runs from 17 to 37.
    const int anStarts[] = {0, 9, 10, 13, 14, 17, 38, 39, 41, 43, 45, 46, 47};
    for (int f = 0; f < nFormatFamilyCount; ++f)
    {
        EXPECT_EQ(formats.nGetFlatIndex(f, 0), anStarts[f]) << f;
        int nFamily = -1, nVariant = -1;
        // Going back from the last type of each family tests the upper limit, where an error of
        // one would land in the next family.
        formats.vGetTypePos(anStarts[f] + formats.nGetVariantCount(f) - 1, nFamily, nVariant);
        EXPECT_EQ(nFamily, f);
        EXPECT_EQ(nVariant, formats.nGetVariantCount(f) - 1);
    }
    EXPECT_EQ(formats.GetTypeName(0, 0), "Main");
    EXPECT_EQ(formats.GetTypeName(0, 4), "Valley");
    EXPECT_EQ(formats.GetTypeName(5, 20), "Blocking");
    EXPECT_EQ(formats.GetTypeName(12, 1), "Cassette");
    EXPECT_EQ(formats.GetMarkFormat(0, 2), "SPR%");
    EXPECT_EQ(formats.GetMarkFormat(5, 13), "U%");
    EXPECT_EQ(formats.GetMarkFormat(12, 0), "D#%");
    EXPECT_EQ(formats.GetMarkFormat(12, 1), "Cassette %");
    EXPECT_EQ(formats.GetStartText(3, 0), "1");
    EXPECT_TRUE(formats.bGetShowFlag(7, 1));
    EXPECT_FALSE(formats.bGetTypeFlag(1, 0));
    EXPECT_EQ(formats.crGetColor(2, 1), crGetShadedColor(8, false, -1));
    EXPECT_EQ(formats.dGetTypeValue(4, 2), 3.0);
    EXPECT_FALSE(formats.bGetShowLength(0, 0));
    // Loose timber: 35 mm everywhere, rafters and hipboards one size bigger.
    ASSERT_EQ(formats.nGetTimberEntryCount(), 21);
    EXPECT_EQ(formats.dGetDouble(20), 35.0);
    EXPECT_EQ(formats.nGetAlternative(0), 2);
    EXPECT_EQ(formats.nGetAlternative(1), 0);
    EXPECT_EQ(formats.nGetAlternative(2), 2);
}

TEST_F(Formats, MarkFormatsAndActiveTypesFollowTheDesignCode)
{
    struct Case
    {
        // The code picks the marks of the spandrels in family 7 and the wall panels in family 9.
        // Codes above 100 are not simply reduced by 100: 104 gives the marks of code 1, not those
        // of code 4, while 105 does match 5.
        int nCode;
        const char* pszSpandrel;
        const char* pszPanel;
        const char* pszGablePanel;
    } cases[] = {
        {-1, "SP%", "WP%", "WPg%"},   {1, "GT%", "VE%", "VEg%"},    {4, "GiBi%", "WP%", "WPg%"},
        {5, "GavlS%", "VE%", "VEg%"}, {8, "PK%", "WP%", "WPg%"},    {17, "PSZ%", "WP%", "WPg%"},
        {104, "GT%", "VE%", "VEg%"},  {105, "GavlS%", "VE%", "VEg%"}, {3, "SP%", "WP%", "WPg%"},
    };
    for (const Case& c : cases)
    {
        CRFormats formats;
        formats.vSetDefaults(c.nCode);
        EXPECT_EQ(formats.GetMarkFormat(7, 0), c.pszSpandrel) << c.nCode;
        EXPECT_EQ(formats.GetMarkFormat(7, 1), c.pszSpandrel) << c.nCode;
        EXPECT_EQ(formats.GetMarkFormat(9, 0), c.pszPanel) << c.nCode;
        EXPECT_EQ(formats.GetMarkFormat(9, 1), c.pszGablePanel) << c.nCode;
    }
    CRFormats formats;
    formats.vSetDefaults(7);
    EXPECT_FALSE(formats.bIsActive(7, 1));
    EXPECT_FALSE(formats.bIsActive(0, 8));
    EXPECT_FALSE(formats.bIsActive(10, 0));
    EXPECT_TRUE(formats.bIsActive(2, 0));
    // Setting defaults on a used catalogue also resets its active flags: type 0 of family 2 was
    // active under code 7 and is off under code 3.
    formats.vSetDefaults(3);
    EXPECT_FALSE(formats.bIsActive(2, 0));
    EXPECT_TRUE(formats.bIsActive(2, 1));
    EXPECT_FALSE(formats.bIsActive(2, 2));
    formats.vSetDefaults(15);
    // Under code 15 just five of the 21 types in family 5 stay active: 0, 2, 4, 6 and 7.
    for (int v = 0; v < 21; ++v)
        EXPECT_EQ(formats.bIsActive(5, v), v == 0 || v == 2 || v == 4 || v == 6 || v == 7) << v;
}

TEST_F(Formats, DetailBIsNeverActiveAndUnusedTypesOnlyWithTheirMembers)
{
    CKapDoc doc;
    CRFormats formats;
    // Switching the type on has no effect, as the checks below show even with a truss of that type
    // in the list.
    formats.vSetActive(5, 17, true);
    EXPECT_TRUE(formats.bIsUnavailable(5, 17));
    // Family 13 and variant 9 of family 0 lie one past the end. The availability and active
    // queries answer for such positions instead of throwing.
    EXPECT_TRUE(formats.bIsUnavailable(13, 0));
    EXPECT_TRUE(formats.bIsUnavailable(0, 9));
    CRTruss detail(&doc, nGetFlatTypeIndex(5, 17)), floorTruss(&doc, nGetFlatTypeIndex(10, 0));
    CRTrussAr aTrusses;
    aTrusses.Add(&detail);
    EXPECT_FALSE(formats.bIsActive(5, 17, &aTrusses));
    EXPECT_FALSE(formats.bIsActive(10, 0, &aTrusses));
    // A type that is switched off counts as active while the list passed in holds a truss of it.
    // The flag itself does not change, so the query without a list still says no.
    aTrusses.Add(&floorTruss);
    EXPECT_TRUE(formats.bIsActive(10, 0, &aTrusses));
    EXPECT_FALSE(formats.bIsActive(10, 0));
    EXPECT_FALSE(formats.bIsActive(-1, 0));
    EXPECT_FALSE(formats.bIsActive(0, 9));
}

TEST_F(Formats, WallPanelsAreNeverSelectableAndOfTheBracingOnlyWindBraces)
{
    CRFormats formats;
    EXPECT_TRUE(formats.bIsActive(9, 0));
    // Being selectable is narrower than being active: the wall panel is active but cannot be
    // chosen, and an inactive type such as 8 of family 0 cannot be chosen either.
    EXPECT_FALSE(formats.bIsSelectable(9, 0));
    EXPECT_FALSE(formats.bIsSelectable(9, 1));
    EXPECT_TRUE(formats.bIsSelectable(4, 0));
    EXPECT_FALSE(formats.bIsSelectable(4, 1));
    EXPECT_FALSE(formats.bIsSelectable(4, 2));
    EXPECT_TRUE(formats.bIsSelectable(0, 0));
    EXPECT_FALSE(formats.bIsSelectable(0, 8));
}

TEST_F(Formats, SettersAppendReplaceAndRefuseBeyondTheEnd)
{
    CRFormats formats;
    formats.vSetTypeName(1, 0, "Pillar");
    EXPECT_EQ(formats.GetTypeName(1, 0), "Pillar");
    // Index 1 is one past the single type of family 1, so the text is appended. Index 3 would then
    // leave a gap at 2 and is refused.
    formats.vSetStartText(1, 1, "7");
    EXPECT_EQ(formats.GetStartText(1, 1), "7");
    EXPECT_AFX_THROW(formats.vSetStartText(1, 3, "9"), CInvalidArgException);
    EXPECT_AFX_THROW(formats.vSetColor(1, 5, 0), CInvalidArgException);
    // The tables grow on their own: family 1 now has a second start text but still one name.
    EXPECT_AFX_THROW(formats.GetTypeName(1, 1), CInvalidArgException);
    EXPECT_AFX_THROW(formats.GetMarkFormat(13, 0), CInvalidArgException);
    EXPECT_AFX_THROW(formats.bGetShowFlag(0, 9), CInvalidArgException);
    // The mark format appends however far beyond the end it is asked for.
    formats.vSetMarkFormat(1, 6, "C%");
    // Asked for index 6, the setter put the mark at the next free index, 1.
    EXPECT_EQ(formats.GetMarkFormat(1, 1), "C%");
    // Show-length and text-size setters quietly ignore what lies beyond.
    formats.vSetShowLength(3, 5, true);
    formats.vSetShowLength(14, 0, true);
    EXPECT_FALSE(formats.bGetShowLength(3, 5));
    formats.vSetTextSize(3, 0, 4.5);
    formats.vSetTextSize(3, 4, 4.5);
    EXPECT_EQ(formats.dGetTypeValue(3, 0), 4.5);
    // Reading a text size beyond the end gives 0 rather than an exception, unlike the names, marks
    // and flags above.
    EXPECT_EQ(formats.dGetTypeValue(3, 4), 0.0);
    EXPECT_EQ(formats.dGetTypeValue(-1, 0), 0.0);
    // A new loose-timber entry takes the active project's timber width.
    CKapDoc doc;
    doc.pGetCommon()->vSetReal(28, 47.0);
    vSetForcedDoc(&doc);
    // With 21 entries, indexes 0 to 20 are taken. Index 22 would leave a gap and is ignored, while
    // 21 is the next one and is added.
    formats.vAddTimberEntry(22);
    EXPECT_EQ(formats.nGetTimberEntryCount(), 21);
    formats.vAddTimberEntry(21);
    // The forced document is cleared before the assertion, which could leave the test early and
    // keep a pointer to the destroyed local document.
    vSetForcedDoc(nullptr);
    ASSERT_EQ(formats.nGetTimberEntryCount(), 22);
    EXPECT_EQ(formats.dGetDouble(21), 47.0);
    EXPECT_EQ(formats.nGetAlternative(21), 0);
}

TEST_F(Formats, ListsRememberedTypesWidthsAndDisplayOrder)
{
    CRFormats formats;
    formats.vSetLastType(33226, 12);
    formats.vSetLastType(33248, 44);
    formats.vSetLastType(32900, 3);
    EXPECT_EQ(formats.nGetLastType(33226), 12);
    EXPECT_EQ(formats.nGetLastType(33248), 44);
    // Commands 33226 and 33248 have a memory of their own. Others share one, so the value set for
    // 32900 is also found under 1.
    EXPECT_EQ(formats.nGetLastType(1), 3);
    formats.vSetDefaults(7);
    EXPECT_EQ(formats.nGetLastType(33248), 0);
    const int anWidths[] = {10, 11, 12, 19, 26, 28, 69, 75, 76, 87, 95, 144, 161};
    for (int f = 0; f < nFormatFamilyCount; ++f)
        EXPECT_EQ(CRFormats::nGetWidthSettingIndex(f), anWidths[f]);
    // A family beyond the last one gets index 0 instead of an exception.
    EXPECT_EQ(CRFormats::nGetWidthSettingIndex(13), 0);
    std::vector<int> order;
    for (int i = 0; i < 21; ++i)
        order.push_back(nGetDisplayVariant(5, i));
    // Variant 19 is shown between 16 and 17, so positions 17, 18 and 19 give variants 19, 17 and
    // 18. Other families and positions past the end come back unchanged.
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 19, 17, 18, 20};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(nGetDisplayVariant(5, 25), 25);
    EXPECT_EQ(nGetDisplayVariant(0, 3), 3);
    EXPECT_EQ(nGetDisplayVariant(20, 2), 2);
}

TEST_F(Formats, CurrentFormatKeepsEveryStoredTableAndReloadsTheNames)
{
    CRFormats formats;
    // The values differ from the defaults, so a table that was not stored or not read back cannot
    // pass unnoticed.
    formats.vSetMarkFormat(0, 0, "H#%");
    formats.vSetStartText(0, 0, "5");
    formats.vSetShowFlag(2, 1, false);
    formats.vSetTypeFlag(6, 0, true);
    formats.vSetColor(6, 0, 0x123456);
    formats.vSetTextSize(12, 2, 7.5);
    formats.vSetShowLength(5, 3, true);
    formats.vSetThickness(4, 60.0);
    formats.vSetAlternative(4, 1);
    formats.vSetTypeName(0, 1, "Renamed");
    formats.vSetTypeName(8, 0, "Own joist");
    formats.vSetActive(3, 0, false);

    CRFormats back;
    // Reading must use the same format number as storing, because the number decides which tables
    // and types are in the stream.
    Load(back, Store(formats, 589), 589);
    EXPECT_EQ(back.nGetTypeCount(), 50);
    EXPECT_EQ(back.GetMarkFormat(0, 0), "H#%");
    EXPECT_EQ(back.GetStartText(0, 0), "5");
    EXPECT_FALSE(back.bGetShowFlag(2, 1));
    EXPECT_TRUE(back.bGetTypeFlag(6, 0));
    EXPECT_EQ(back.crGetColor(6, 0), COLORREF(0x123456));
    EXPECT_EQ(back.dGetTypeValue(12, 2), 7.5);
    EXPECT_TRUE(back.bGetShowLength(5, 3));
    EXPECT_EQ(back.dGetDouble(4), 60.0);
    EXPECT_EQ(back.nGetAlternative(4), 1);
    // Names follow the current language, except those of the metal-web joists.
    EXPECT_EQ(back.GetTypeName(0, 1), "Hip");
    EXPECT_EQ(back.GetTypeName(8, 0), "Own joist");
    // Active flags live in the settings file, not the project.
    EXPECT_TRUE(back.bIsActive(3, 0));
}

TEST_F(Formats, SavingForTheOldVersionDropsTheNewBracingAndReadingBringsItBack)
{
    CRFormats formats;
    formats.vSetMarkFormat(4, 0, "W%");
    const Bytes bytes = Store(formats, 434);
    CRFormats back;
    Load(back, bytes, 434);
    // Format 434 stores family 4 with its first type alone. Reading inserts the other two with
    // their own default marks, while the stored "W%" stays.
    ASSERT_EQ(back.nGetVariantCount(4), 3);
    EXPECT_EQ(aMarks(back, 4), (std::vector<CString>{"W%", "L_VB%", "K_VB%"}));
    EXPECT_TRUE(back.bIsActive(4, 1));
    EXPECT_TRUE(back.bIsActive(4, 2));
    EXPECT_EQ(back.GetTypeName(4, 2), "K bracing");
}

TEST_F(Formats, SevenFamilyProjectGetsTheLaterTypesAndCodeFormats)
{
    // A format-337 project: seven families with the types of that time.
    Writer w;
    w.i16(7);
    w.family(7, "T%").family(1, "P%").family(3, "B%").family(1, "PL%").family(1, "VB%").family(15, "U%");
    w.family(1, "G%");
    // The timber sizes run from 30 to 44, so an entry's value shows its index. The 15 alternatives
    // follow as a table of their own.
    w.i16(15);
    for (int i = 0; i < 15; ++i)
        w.f64(30.0 + i);
    w.i16(15);
    for (int i = 0; i < 15; ++i)
        w.i16(1);
    CRFormats back;
    // Code 4 differs from the default 7 of the helper, so the "GiBi%" below can come from nothing
    // but the project's own code.
    Load(back, w.bytes, 337, 4, 45.0);
    EXPECT_EQ(back.nGetTypeCount(), 50);
    // Families 7 to 12 keep the defaults, with the project's code formats.
    EXPECT_EQ(back.GetMarkFormat(7, 0), "GiBi%");
    EXPECT_EQ(back.GetMarkFormat(9, 1), "WPg%");
    EXPECT_EQ(back.GetMarkFormat(12, 2), "CD#%");
    // Flat and Plated frame came later, after the main and hip mono formats.
    EXPECT_EQ(back.GetMarkFormat(0, 7), "T%");
    EXPECT_EQ(back.GetMarkFormat(0, 8), "T%");
    EXPECT_FALSE(back.bIsActive(0, 8));
    EXPECT_EQ(aMarks(back, 4), (std::vector<CString>{"VB%", "L_VB%", "K_VB%"}));
    EXPECT_EQ(back.GetMarkFormat(5, 20), "U%");
    EXPECT_EQ(back.GetTypeName(5, 19), "Infill Noggin");
    // Loose timber sizes: the stored ones, then the project's defaults and
    // the fixed sizes of the later types.
    ASSERT_EQ(back.nGetTimberEntryCount(), 21);
    // Entry 14 is the last stored size, 30 + 14 = 44. Entry 17 takes the 45 passed to Load; the
    // other later entries have sizes of their own.
    EXPECT_EQ(back.dGetDouble(14), 44.0);
    EXPECT_EQ(back.dGetDouble(15), 37.0);
    EXPECT_EQ(back.dGetDouble(16), 72.0);
    EXPECT_EQ(back.dGetDouble(17), 45.0);
    EXPECT_EQ(back.dGetDouble(18), 47.0);
    EXPECT_EQ(back.dGetDouble(19), 72.0);
    EXPECT_EQ(back.dGetDouble(20), 47.0);
    EXPECT_EQ(back.nGetAlternative(3), 1);
    EXPECT_EQ(back.nGetAlternative(17), 0);
    // Text sizes were not stored yet: the inserted types take the default.
    EXPECT_EQ(back.dGetTypeValue(0, 8), 3.0);
}

TEST_F(Formats, SupportingSpandrelOfTheFormatsThatLackedIt)
{
    CRFormats formats;
    formats.vSetMarkFormat(7, 0, "SPX%");
    // Formats 339 to 348 stored one spandrel type only.
    Writer w;
    w.i16(13);
    // These counts add up to 36 types; reading fills them up to the 50 of today, including one
    // more in family 7.
    const size_t anCounts[] = {7, 1, 3, 1, 1, 15, 1, 1, 2, 1, 1, 1, 1};
    for (int f = 0; f < 13; ++f)
        w.family(anCounts[f], f == 7 ? "SPX%" : "X%");
    // Two zero counts stand for the empty tables of timber sizes and alternatives. They must be
    // there because the reader expects both after the families.
    w.i16(0).i16(0);
    CRFormats back;
    Load(back, w.bytes, 340);
    EXPECT_EQ(back.nGetTypeCount(), 50);
    ASSERT_EQ(back.nGetVariantCount(7), 2);
    // The added type takes the mark of the stored spandrel, but it starts switched off.
    EXPECT_EQ(back.GetMarkFormat(7, 1), "SPX%");
    EXPECT_FALSE(back.bIsActive(7, 1));
    EXPECT_EQ(back.GetTypeName(7, 1), "Spandrel - supporting");
}

TEST_F(Formats, AFamilyBeyondTheThirteenthIsReadAndDropped)
{
    Writer w;
    w.i16(14);
    const size_t anCounts[] = {9, 1, 3, 1, 1, 18, 1, 2, 2, 2, 1, 1, 1, 4};
    for (size_t n : anCounts)
        w.family(n, "Z%");
    // These counts come right after the surplus family, so its four tables must be read to the end
    // even though they are dropped. Stopping early would take its bytes for the timber tables.
    w.i16(0).i16(0);
    CRFormats back;
    Load(back, w.bytes, 400);
    EXPECT_EQ(back.nGetTypeCount(), 50);
    EXPECT_EQ(back.GetMarkFormat(12, 0), "Z%");
    // Not every inserted type copies a stored mark: this one comes with its own default, although
    // the family was stored with "Z%".
    EXPECT_EQ(back.GetMarkFormat(12, 2), "CD#%");
    EXPECT_EQ(back.nGetTimberEntryCount(), 21);
}

TEST_F(Formats, ShortStoredTablesAreAReadError)
{
    // Family 5 with only two types cannot take the insertions of its format.
    Writer w;
    w.i16(13);
    const size_t anCounts[] = {9, 1, 3, 1, 1, 2, 1, 2, 2, 2, 1, 1, 1};
    for (size_t n : anCounts)
        w.family(n, "Z%");
    w.i16(0).i16(0);
    CRFormats back;
    // The exception has to leave Load, so a damaged project is reported instead of opening with
    // types in the wrong places.
    EXPECT_AFX_THROW(Load(back, w.bytes, 400), CInvalidArgException);
}

TEST_F(FormatsIni, ActiveFlagsGoThroughTheSettingsFile)
{
    CRFormats formats;
    formats.vSetActive(3, 0, false);
    formats.vSetActive(10, 0, true);
    formats.vWriteActiveFlags(m_strIni.c_str());
    EXPECT_EQ(strGetProfileString("TrussTypes", "Active_3_0", "", m_strIni.c_str()), "0");
    EXPECT_EQ(strGetProfileString("TrussTypes", "Active_10_0", "", m_strIni.c_str()), "1");
    // Type 17 of family 5 is written as "0" although it was never switched off here, because it is
    // never active.
    EXPECT_EQ(strGetProfileString("TrussTypes", "Active_5_17", "", m_strIni.c_str()), "0");
    EXPECT_EQ(iGetProfileInt("TrussTypes", "Version", 0, m_strIni.c_str()), 1);

    CRFormats back;
    back.vReadActiveFlags(m_strIni.c_str());
    EXPECT_FALSE(back.bIsActive(3, 0));
    EXPECT_TRUE(back.bIsActive(10, 0));
    // A missing or empty entry leaves the flag as it was.
    bWriteProfileString("TrussTypes", "Active_10_0", nullptr, m_strIni.c_str());
    bWriteProfileString("TrussTypes", "Active_3_0", "", m_strIni.c_str());
    CRFormats third;
    // This flag is off by default. Switching it on first shows that the read leaves it alone
    // rather than setting it back to the default.
    third.vSetActive(10, 0, true);
    third.vReadActiveFlags(m_strIni.c_str());
    EXPECT_TRUE(third.bIsActive(10, 0));
    EXPECT_TRUE(third.bIsActive(3, 0));
}

// As in the program: a main window whose test flags switch the profile cache on.
TEST_F(FormatsIni, ActiveFlagsComeAlikeFromTheProfileCacheAndLeaveItAsFound)
{
    // The guard lives to the end of the test, so the writes and reads below go through the cache.
    const CProfileCacheOn cacheOn("FormatsTest");
    ASSERT_TRUE(bIsProfileCacheOn());
    bWriteProfileString("TrussTypes", "Active_3_0", "0", m_strIni.c_str());
    bWriteProfileString("TrussTypes", "Active_10_0", "1", m_strIni.c_str());

    // The read must leave the file as it found it: closed if it was closed, and still open if
    // another holder has it open.
    for (const bool bHeldByAnother : {false, true})
    {
        SCOPED_TRACE(bHeldByAnother ? "file held open by another job" : "file not open");
        std::unique_ptr<CGOpenProfiles> pOther;
        if (bHeldByAnother)
            pOther = std::make_unique<CGOpenProfiles>(m_strIni.c_str(), 2);
        CRFormats back;
        back.vReadActiveFlags(m_strIni.c_str());
        EXPECT_FALSE(back.bIsActive(3, 0));
        EXPECT_TRUE(back.bIsActive(10, 0));
        EXPECT_EQ(bIsProfileOpen(m_strIni.c_str()) != 0, bHeldByAnother);
    }
    // A change the profile cache holds and the file does not yet.
    {
        // A first read with the old value gives any remembered state a chance to form, so the
        // later read proves that it is not reused.
        CRFormats first;
        first.vReadActiveFlags(m_strIni.c_str());
        ASSERT_FALSE(first.bIsActive(3, 0));
        CGOpenProfiles open(m_strIni.c_str(), 2);
        bWriteProfileString("TrussTypes", "Active_3_0", "1", m_strIni.c_str());
        CRFormats back;
        back.vReadActiveFlags(m_strIni.c_str());
        EXPECT_TRUE(back.bIsActive(3, 0)) << "the cache's change";
    }
}

// Every project reads the flags again: a change of the file in between, by
// the program or by hand, reaches the next read, and a catalogue with other
// types asks for its own keys.
TEST_F(FormatsIni, ActiveFlagsFollowTheFileFromOneReadToTheNext)
{
    const std::filesystem::path host = m_strHost;
    struct Case
    {
        const char* pszName;
        std::function<void()> fnChange;
        bool bActive30;
    } cases[] = {
        {"unchanged", [] {}, false},
        {"written by the program",
         [this] { bWriteProfileString("TrussTypes", "Active_3_0", "1", m_strIni.c_str()); }, true},
        {"edited by hand at once, same size",
         [&host] { std::ofstream(host, std::ios::binary | std::ios::trunc) << "[TrussTypes]\r\nActive_3_0=1\r\n"; },
         true},
        {"removed by hand", [&host] { std::filesystem::remove(host); }, true},
    };
    for (const Case& c : cases)
    {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the read starts.
        std::ofstream(host, std::ios::binary | std::ios::trunc) << "[TrussTypes]\r\nActive_3_0=0\r\n";
        CRFormats first;
        first.vReadActiveFlags(m_strIni.c_str());
        ASSERT_FALSE(first.bIsActive(3, 0)) << c.pszName;
        c.fnChange();
        CRFormats next;
        next.vReadActiveFlags(m_strIni.c_str());
        EXPECT_EQ(next.bIsActive(3, 0), c.bActive30) << c.pszName;
    }
    // One type more in family 3 than the last read had: the flags of the
    // families after it are still their own.
    std::ofstream(host, std::ios::binary | std::ios::trunc) << "[TrussTypes]\r\nActive_4_0=0\r\n";
    CRFormats usual;
    usual.vReadActiveFlags(m_strIni.c_str());
    ASSERT_FALSE(usual.bIsActive(4, 0));
    CRFormats more;
    // The extra type moves family 4 from flat index 14 to 15, so flags remembered by flat position
    // would land on the wrong type.
    more.vInsertType(-1, 3, 0);
    // The flag is set on, so the expected false can only come from the file's Active_4_0.
    more.vSetActive(4, 0, true);
    more.vReadActiveFlags(m_strIni.c_str());
    EXPECT_FALSE(more.bIsActive(4, 0));
}

TEST_F(Formats, OlderFormatsTakeMarkSizeAndCassetteNameFromTheCommonSettings)
{
    struct Case
    {
        short nFormat;
        double dSize;
        // The rows lie on both sides of two changes: at 480 the mark size still comes from real
        // setting 4, and up to 500 the cassette name comes from text setting 23. At 517 the
        // catalogue's own values stand.
        const char* pszCassette;
    } cases[] = {{480, 150.0, "Panel"}, {500, 3.0, "Panel"}, {517, 3.0, "Cassette"}};
    for (const Case& c : cases)
    {
        CKapDoc doc;
        doc.m_nFormatVersion = c.nFormat;
        doc.pGetCommon()->vSetReal(4, 150.0);
        doc.pGetCommon()->vSetText(23, "Panel");
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        // The archive is a storing one, yet the call also carries the old settings into the
        // catalogue of the same document, which is what the checks read.
        doc.pGetCommon()->Serialize(ar);
        EXPECT_EQ(doc.pGetFormats()->dGetTypeValue(5, 20), c.dSize) << c.nFormat;
        EXPECT_EQ(doc.pGetFormats()->dGetTypeValue(12, 2), c.dSize) << c.nFormat;
        EXPECT_EQ(doc.pGetFormats()->GetTypeName(12, 1), c.pszCassette) << c.nFormat;
    }
}

TEST_F(Formats, TheProjectSettingsCarryTheCatalogue)
{
    CKapDoc doc;
    doc.m_nFormatVersion = 589;
    doc.pGetFormats()->vSetMarkFormat(0, 0, "M#%");
    doc.pGetFormats()->vSetThickness(2, 58.0);
    CMemFile file;
    {
        // The block closes the archive, so its buffer is in the file before the rewind and the
        // second archive reads a complete stream.
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.vSerializeProjectSettings(ar, false);
    }
    file.SeekToBegin();
    CKapDoc back;
    // The version is not taken from the stream here, so the receiving document must be given the
    // one used for storing.
    back.m_nFormatVersion = 589;
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &back;
    back.vSerializeProjectSettings(ar, false);
    EXPECT_EQ(back.pGetFormats()->GetMarkFormat(0, 0), "M#%");
    EXPECT_EQ(back.pGetFormats()->dGetDouble(2), 58.0);
    EXPECT_EQ(back.pGetFormats()->nGetTypeCount(), 50);
}
