// New columns and beams take their size from the steel profiles the truss
// design program ships; its data files are only ever read.
#include <gtest/gtest.h>

#include "app/KapDoc.h"
#include "project/RCommon.h"
#include "runtime/tests/RuntimeTestSupport.h"
#include "truss/BeamProfiles.h"
#include "truss/tests/BeamProfilesTestSupport.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace kvprofilefiles;

// The second and sixth rows are beams a listing can find, the first and fifth are columns, and the
// third is a decoy: its kind is 2 instead of 0, and it shares id 2 with the 203 x 203 x 46 column,
// which comes later, so a search by id alone would meet it first. Depths and widths carry
// fractions so that the tests can tell cutting off from rounding.
const std::vector<SRecord> aStock = {
    {0, 4, 1, "152 x 152 x 23", 152.4f, 152.2f},
    {0, 5, 1, "203 x 133 x 25", 203.2f, 133.2f},
    {2, 5, 2, "not a profile", 1.0f, 1.0f},
    {0, 5, 3, "254 x 146 x 31", 251.4f, 146.1f},
    {0, 4, 2, "203 x 203 x 46", 203.2f, 203.6f},
    {0, 5, 4, "wide", 300.0f, 70000.0f},
};

// The beam type is spelt here in lower case with blanks around it, while other tests write
// "Universal Beam"; both must be found. The number before the name is the group that ties a type
// to its lines in the profile file and to its material records.
const char* const pszTypes = "Profile types\r\nNo Name\r\n3 Channel\r\n5  universal beam \r\n4 Universal Column\r\n";
// Below the three heading lines, the order of the ids is on purpose neither rising nor that of the
// material records, so an expected list shows which file decides the order. Group 5 runs 3, 1, 4,
// 0, 9, 4 and group 4 runs 2, 1.
const char* const pszProfiles = "Profiles\r\nversion 2\r\nmarker name group id\r\n"
                                "0 UB 5 3 x\r\n"
                                "0 UB 5 1\r\n"
                                "1 UB 5 4\r\n"
                                "0 UC 4 2\r\n"
                                "0 UC 4 1\r\n"
                                "0 UB 5 0\r\n"
                                "0 UB 5 9\r\n"
                                "0 UB 5 4\r\n";

class BeamProfilesTest : public RuntimeDrivesTest
{
protected:
    // The data folder is reached in two steps: KapViewer.ini names STELMARK.INI, whose ZOL2 entry
    // names c:\zolsys, where vWriteAll puts its files. The document has to be forced because
    // vGetBeamProfiles takes none as an argument.
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        WriteHostFile(DrivePath("c/settings/KapViewer.ini"),
                      "[STELMARK]\r\nINI=C:\\zol\\STELMARK.INI\r\n[Directories]\r\nSystem=C:\\sys\\\r\n");
        WriteHostFile(DrivePath("c/zol/STELMARK.INI"), "[ENV]\r\nZOL2=c:\\zolsys\r\n");
        m_doc.eDesignCode = 3;
        m_doc.m_strJobFolder = "c:\\job";
        vSetForcedDoc(&m_doc);
    }
    // The forced pointer refers to a member of this fixture, so it is cleared before the fixture
    // and its document are destroyed.
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    // By default the second material file exists but holds a lone header with a count of 0, which
    // makes the reader use the first file. Leaving it out altogether would give an empty list
    // instead.
    void vWriteAll(const std::string& strSecond = strMaterial({}, 0))
    {
        WriteHostFile(DrivePath("c/zolsys/Prmtrl01.DAT"), strMaterial(aStock));
        WriteHostFile(DrivePath("c/zolsys/Prmtrl02.DAT"), strSecond);
        WriteHostFile(DrivePath("c/zolsys/PrType.dat"), pszTypes);
        WriteHostFile(DrivePath("c/zolsys/ProfUK01.DAT"), pszProfiles);
    }
    // Gives each profile as name/depth/width with one blank between profiles. Profile names have
    // lost their blanks, so a blank in the result can only part two entries.
    static std::string strList(const CRBeamProfileAr& a)
    {
        std::string s;
        for (size_t i = 0; i < a.size(); ++i)
            s += std::string(i ? " " : "") + (LPCTSTR)a[i].m_strName + "/" + std::to_string(a[i].m_nDepth) + "/" +
                 std::to_string(a[i].m_nWidth);
        return s;
    }
    CKapDoc m_doc;
};
} // namespace

TEST(BeamProfile, NameLosesEveryBlankAndNumbersAreSixteenBit)
{
    // The casts wrap 70000 to 70000 - 65536 = 4464 before the constructor sees it, whereas the
    // group of -2 keeps its sign.
    const CRBeamProfile p(" 203 x 133 x 25 ", short(70000), -2, 203, short(70000));
    EXPECT_STREQ(p.m_strName, "203x133x25");
    EXPECT_EQ(p.m_nId, 4464);
    EXPECT_EQ(p.m_nGroup, -2);
    EXPECT_EQ(p.m_nDepth, 203);
    EXPECT_EQ(p.m_nWidth, 4464);
}

TEST_F(BeamProfilesTest, ProfilesOfTheTypeInTheOrderOfTheProfileFile)
{
    vWriteAll();
    CRBeamProfileAr aProfiles;
    vGetBeamProfiles(aProfiles, false);
    // Marker 1 hides profile 4 on its first line; id 0 and an id the material
    // file lacks add nothing; the 70000.0 width wraps to 16 bits.
    EXPECT_EQ(strList(aProfiles), "254x146x31/251/146 203x133x25/203/133 wide/300/4464");
    // The same array is filled again without being emptied, so the beams of the first call must be
    // gone. The width 203.6 comes out as 203, cut off and not rounded.
    vGetBeamProfiles(aProfiles, true);
    EXPECT_EQ(strList(aProfiles), "203x203x46/203/203 152x152x23/152/152");
}

TEST_F(BeamProfilesTest, MissingOrShortFilesGiveShorterLists)
{
    struct SCase
    {
        const char* pszName;
        const char* pszRemove;      // a data file that is not there
        std::string strFirst;       // Prmtrl01.DAT
        std::string strSecond;      // Prmtrl02.DAT
        const char* pszTypes;
        bool bColumns;
        const char* pszExpected;
    };
    // Both strings are built once; strNone is the countless twin that lets the first material file
    // speak in most rows.
    const std::string strFull = strMaterial(aStock), strNone = strMaterial({}, 0);
    // A record is 178 bytes and the count in the header includes the header itself. A count of 3
    // therefore leaves two records, of which only 203 x 133 x 25 is a beam. The truncated row
    // keeps 356 bytes, the header and one whole record, plus 100 bytes of a second record that
    // must be dropped. A count of 9 over three records ends at the end of the file and keeps what
    // was read.
    const SCase aCases[] = {
        {"no material file", "Prmtrl01.DAT", strFull, strNone, pszTypes, false, ""},
        {"no twin material file", "Prmtrl02.DAT", strFull, strNone, pszTypes, false, ""},
        {"no profile-type file", "PrType.dat", strFull, strNone, pszTypes, false, ""},
        {"no profile file", "ProfUK01.DAT", strFull, strNone, pszTypes, false, ""},
        {"twin with records wins", nullptr, strFull, strMaterial({{0, 5, 1, "twin", 99.0f, 55.0f}}), pszTypes, false,
         "twin/99/55"},
        {"twin with a zero count", nullptr, strFull, strMaterial({{0, 5, 1, "twin", 99.0f, 55.0f}}, 0), pszTypes,
         false, "254x146x31/251/146 203x133x25/203/133 wide/300/4464"},
        {"too few records keep the ones read", nullptr, strMaterial({aStock[0], aStock[1], aStock[3]}, 9), strNone,
         pszTypes, false, "254x146x31/251/146 203x133x25/203/133"},
        {"count below the records stops early", nullptr, strMaterial(aStock, 3), strNone, pszTypes, false,
         "203x133x25/203/133"},
        {"truncated record", nullptr, strFull.substr(0, 178 * 2 + 100), strNone, pszTypes, true,
         "152x152x23/152/152"},
        {"type only in the heading lines", nullptr, strFull, strNone, "4 Universal Column\r\n5 Universal Beam\r\n",
         true, ""},
        {"no column type", nullptr, strFull, strNone, "a\r\nb\r\n5 Universal Beam\r\n", true, ""},
    };
    for (const SCase& c : aCases)
    {
        std::filesystem::remove_all(DrivePath("c/zolsys"));
        // The order matters: the full set is written first, then the row's own contents replace
        // two of the files, and the removal comes last so that nothing writes the missing file
        // again.
        vWriteAll(c.strSecond);
        WriteHostFile(DrivePath("c/zolsys/Prmtrl01.DAT"), c.strFirst);
        WriteHostFile(DrivePath("c/zolsys/PrType.dat"), c.pszTypes);
        if (c.pszRemove != nullptr)
            std::filesystem::remove(DrivePath(std::string("c/zolsys/") + c.pszRemove));
        CRBeamProfileAr aProfiles;
        // An entry from before the call shows that the list is emptied even when a data file is
        // missing and nothing is added.
        aProfiles.push_back(CRBeamProfile("old", 1, 1, 1, 1));
        vGetBeamProfiles(aProfiles, c.bColumns);
        EXPECT_EQ(strList(aProfiles), c.pszExpected) << c.pszName;
    }
}

TEST_F(BeamProfilesTest, WithoutADocumentTheListIsLeftAlone)
{
    // With every data file in place, the lacking document is the only reason for the list to stay
    // as it was. Here the old entry survives, unlike with a missing file, where the list is
    // cleared.
    vWriteAll();
    vSetForcedDoc(nullptr);
    CRBeamProfileAr aProfiles;
    aProfiles.push_back(CRBeamProfile("kept", 1, 1, 1, 1));
    vGetBeamProfiles(aProfiles, false);
    EXPECT_EQ(strList(aProfiles), "kept/1/1");
}

TEST_F(BeamProfilesTest, ReadOnlyFilesAreReadAndLeftAsTheyWere)
{
    // The twin has a record of its own, so it is the material file used. It knows only column 2,
    // and the profile file's column 1 therefore adds nothing.
    vWriteAll(strMaterial({{0, 4, 2, "twin column", 120.0f, 80.0f}}));
    const std::vector<std::string> aNames = {"Prmtrl01.DAT", "Prmtrl02.DAT", "PrType.dat", "ProfUK01.DAT"};
    std::vector<std::string> aBefore;
    std::vector<std::filesystem::file_time_type> aTimes;
    for (const std::string& strName : aNames)
    {
        const auto path = DrivePath("c/zolsys/" + strName);
        aBefore.push_back(ReadHostFile(path));
        // The time is kept beside the contents because a rewrite with the same bytes would pass a
        // comparison of contents alone.
        aTimes.push_back(std::filesystem::last_write_time(path));
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    }
    CRBeamProfileAr aProfiles;
    vGetBeamProfiles(aProfiles, true);
    EXPECT_EQ(strList(aProfiles), "twincolumn/120/80");
    for (size_t i = 0; i < aNames.size(); ++i)
    {
        const auto path = DrivePath("c/zolsys/" + aNames[i]);
        EXPECT_EQ(ReadHostFile(path), aBefore[i]) << aNames[i];
        EXPECT_EQ(std::filesystem::last_write_time(path), aTimes[i]) << aNames[i];
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

TEST_F(BeamProfilesTest, NewColumnsAndBeamsTakeTheFirstProfile)
{
    m_doc.pGetCommon()->vSetReal(88, 2700.0);
    // These sizes are taken before any data file exists, so they are what the type alone gives.
    // The end of the test compares against them, which is why vWriteAll must not move above them.
    const double dColumnWidth = CRTruss(&m_doc, nGetFlatTypeIndex(1, 0)).m_dWidth;
    const double dBeamWidth = CRTruss(&m_doc, nGetFlatTypeIndex(2, 0)).m_dWidth;
    const int nBeamDepth = CRTruss(&m_doc, nGetFlatTypeIndex(2, 0)).m_Dimensions.nGetDim(2);

    vWriteAll();
    CRTruss column(&m_doc, nGetFlatTypeIndex(1, 0));
    EXPECT_DOUBLE_EQ(column.m_dWidth, 203.0);
    EXPECT_EQ(column.m_Dimensions.nGetDim(2), 203);
    CRTruss beam(&m_doc, nGetFlatTypeIndex(2, 0));
    // The first column is 203 both ways and cannot show a mix-up of depth and width. The beam can:
    // its width 146 goes to m_dWidth and its depth 251 to dimension 2.
    EXPECT_DOUBLE_EQ(beam.m_dWidth, 146.0);
    EXPECT_EQ(beam.m_Dimensions.nGetDim(2), 251);
    // Other members never look at the steel lists.
    EXPECT_NE(CRTruss(&m_doc, nGetFlatTypeIndex(0, 0)).m_dWidth, 146.0);

    // The column type missing from the type list leaves columns as their
    // type value made them, while beams still find theirs.
    WriteHostFile(DrivePath("c/zolsys/PrType.dat"), "a\r\nb\r\n5 Universal Beam\r\n");
    EXPECT_DOUBLE_EQ(CRTruss(&m_doc, nGetFlatTypeIndex(1, 0)).m_dWidth, dColumnWidth);
    EXPECT_DOUBLE_EQ(CRTruss(&m_doc, nGetFlatTypeIndex(2, 0)).m_dWidth, 146.0);
    // Without the type file no group number is found for beams either, so the beam falls back to
    // the sizes measured at the start.
    std::filesystem::remove(DrivePath("c/zolsys/PrType.dat"));
    const CRTruss plain(&m_doc, nGetFlatTypeIndex(2, 0));
    EXPECT_DOUBLE_EQ(plain.m_dWidth, dBeamWidth);
    EXPECT_EQ(plain.m_Dimensions.nGetDim(2), nBeamDepth);
}
