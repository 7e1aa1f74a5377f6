// The DXF functions as the program calls them, checked in the bytes of the
// files they write.
#include "DxfTestSupport.h"
#include "ProfileTestSupport.h"

#include "kapdxf/DxfExports.h"
#include "kapdxf/DxfFile.h"

#include "platform/afx/AfxException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

namespace {

using namespace kvdxftest;

// A pattern lists its strokes as positive lengths and its gaps as negative ones. The length of one
// repeat is the sum of the absolute values, so 1.0 and -0.5 appear in the LTYPE entry as group 40
// with 1.5.
const double s_adDashed[] = {1.0, -0.5};
// This pattern and the next are asked for under the name DASHED as well, so that the tests can see
// what becomes of one name with several patterns.
const double s_adDashed2[] = {2.0, -1.0};
const double s_adDashed3[] = {3.0, -1.0};
const double s_dPi = 3.141592653589793;

// Fixture for the tests that write files. A test opens a drawing with vOpen, calls the exported
// drawing functions, which work on one current drawing without a handle, and then takes the
// finished file from close() as a list of groups. GoogleTest builds a new fixture, and with it a
// new folder, for each test, but the cases looped over inside one test share both and write over
// the same output name.
class DxfExport : public ::testing::Test
{
protected:
    // Opens a drawing in the test's folder.
    void vOpen(int nVersion, const char* pszName = "out.dxf")
    {
        // Remembered for close(), which has no name parameter and reads back whatever was opened
        // last.
        m_strName = pszName;
        // A failed ASSERT leaves vOpen but not the test that called it, so the test's drawing
        // calls still run after a failed open.
        ASSERT_EQ(1, bDXFOpen(m_folder.strPath(pszName), nVersion));
    }
    // Closes it and reads it back.
    Groups close()
    {
        // The writer has to be closed before the file is read, because the sections are complete
        // only then. The raw bytes stay in m_strBytes for the tests that compare bytes, while the
        // returned groups serve those that look for single items.
        vDXFClose();
        m_strBytes = m_folder.strRead(m_strName.c_str());
        return groupsOf(m_strBytes);
    }
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.strHostPath("")))
            names.push_back(entry.path().filename().string());
        // The order of a directory iteration is unspecified; sorting makes the lists comparable.
        // The order is by byte, so Plan.DXF comes before plan.tmp.
        std::sort(names.begin(), names.end());
        return names;
    }

    kvproftest::CTempFolder m_folder;
    std::string m_strName;
    std::string m_strBytes;
};

// The Julian date of now in universal time, worked out apart from the writer.
double dUniversalJulianNow()
{
    // Seconds become days, and 2440587.5 is the Julian date of the start of 1970. The further 0.5
    // lets the whole part change at midnight instead of noon: noon of 1 January 1970 gives 0.5 +
    // 2440587.5 + 0.5 = 2440588.5.
    return (double)std::time(nullptr) / 86400.0 + 2440587.5 + 0.5;
}

// Replaces the value of a creation date by "<date>" after checking that it
// lies within dTolerance days of dExpected.
void vMaskDate(std::string& strText, const std::string& strVariable, double dExpected, double dTolerance)
{
    // The key takes in the line ends and the group code 40, so the position after it is the first
    // character of the number and $TDCREATE can't be mistaken for $TDUCREATE.
    std::string strKey = "9\r\n" + strVariable + "\r\n40\r\n";
    size_t nPos = strText.find(strKey);
    // When the variable is missing the function returns here and leaves the text unmasked, so a
    // caller's comparison of the whole text fails too.
    ASSERT_NE(std::string::npos, nPos) << strVariable;
    nPos += strKey.size();
    size_t nEnd = strText.find("\r\n", nPos);
    // The number must be read before it is replaced, since the mask removes the one trace of the
    // date from the text.
    double dValue = std::stod(strText.substr(nPos, nEnd - nPos));
    EXPECT_NEAR(dExpected, dValue, dTolerance) << strVariable;
    strText.replace(nPos, nEnd - nPos, "<date>");
}

// Lets expected text be written with plain \n while the files end their lines with \r\n:
// "0\nEOF\n" becomes "0\r\nEOF\r\n". A \r already in the input is not recognised and would be
// doubled.
std::string strCrLf(const char* pszLines)
{
    std::string str;
    for (const char* p = pszLines; *p; p++)
    {
        if (*p == '\n')
            str += '\r';
        str += *p;
    }
    return str;
}

// Pins a complete version 0 file, byte for byte apart from the two creation dates. The order of
// the sections, the tables that are written even when empty and the format of the reals are all
// fixed by this one comparison.
TEST_F(DxfExport, SmallR12FileExactly)
{
    vOpen(0, "Small.dxf");
    vDXFSetExtents(0.0, 0.0, 100.0, 50.0);
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    EXPECT_EQ(1, bDXFSetLayer("Walls", 3));
    // With Walls as the current layer this moves the drawing to Walls_DASHED before anything is
    // drawn. Walls itself therefore has no entry in the LAYER table expected below.
    EXPECT_EQ(1, vDXFSetLineType("DASHED", s_adDashed, 2));
    EXPECT_EQ(1, vDXFAddLine(0.0, 0.0, 0.0, 10.0, 0.0, 0.0));
    EXPECT_EQ(1, vDXFAddCircle(1.0, 2.0, 0.0, 0.5));
    EXPECT_EQ(1, vDXFAddArc(5.0, 5.0, 0.0, 2.0, 0.0, 90.0));
    EXPECT_EQ(1, vDXFAddText(1.0, 1.0, 0.0, 2.5, 0.0, 1, 0, "Standard", "Hi"));
    EXPECT_EQ(1, vDXFAddPolyLine(1));
    EXPECT_EQ(1, vDXFAddVertex(0.0, 0.0, 0.0));
    EXPECT_EQ(1, vDXFAddVertex(1.0, 0.0, 0.0));
    vDXFEndPolyLine();
    close();

    std::string strText = m_strBytes;
    // Taken after the close, so it lies slightly later than the dates in the file; the tolerances
    // cover the difference.
    double dNow = dUniversalJulianNow();
    // The universal date may be off by two minutes. The other one is in local time, so it is given
    // 15 hours, enough for any time zone's distance from universal time.
    vMaskDate(strText, "$TDUCREATE", dNow, 2.0 / 1440.0);
    vMaskDate(strText, "$TDCREATE", dNow, 15.0 / 24.0);
    // The number in group 70 of a table is not the count of its entries here: LTYPE has 4 with two
    // entries and LAYER has 8 with one. The entity groups are short in this version, with the
    // layer first and then the geometry.
    const char* pszExpected =
        "999\nWritten by KapDXF, the DXF writer of KapViewer\n"
        "0\nSECTION\n2\nHEADER\n"
        "9\n$ACADVER\n1\nAC1009\n"
        "9\n$DWGCODEPAGE\n3\nANSI_1252\n"
        "9\n$TDCREATE\n40\n<date>\n"
        "9\n$TDUCREATE\n40\n<date>\n"
        "9\n$EXTMIN\n10\n0.0\n20\n0.0\n"
        "9\n$EXTMAX\n10\n100.0\n20\n50.0\n"
        "0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n"
        "0\nTABLE\n2\nLTYPE\n70\n4\n"
        "0\nLTYPE\n2\nCONTINUOUS\n70\n64\n72\n65\n73\n0\n40\n0.0\n3\nCONTINUOUS\n"
        "0\nLTYPE\n2\nDASHED\n70\n64\n72\n65\n73\n2\n40\n1.5\n3\nDASHED\n49\n1.0\n49\n-0.5\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nLAYER\n70\n8\n"
        "0\nLAYER\n2\nWalls_DASHED\n70\n0\n6\nDASHED\n62\n3\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nSTYLE\n70\n1\n"
        "0\nSTYLE\n2\nStandard\n70\n0\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n0.0\n3\nsimplex.shx\n4\n\n"
        "0\nENDTAB\n"
        "0\nTABLE\n2\nVIEW\n70\n0\n0\nENDTAB\n"
        "0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nLINE\n8\nWalls_DASHED\n10\n0.0\n20\n0.0\n30\n0.0\n11\n10.0\n21\n0.0\n31\n0.0\n"
        "0\nCIRCLE\n8\nWalls_DASHED\n10\n1.0\n20\n2.0\n30\n0.0\n40\n0.5\n"
        "0\nARC\n8\nWalls_DASHED\n10\n5.0\n20\n5.0\n30\n0.0\n40\n2.0\n50\n0.0\n51\n90.0\n"
        "0\nTEXT\n8\nWalls_DASHED\n10\n1.0\n20\n1.0\n30\n0.0\n11\n1.0\n21\n1.0\n31\n0.0\n72\n1\n73\n0\n"
        "40\n2.5\n1\nHi\n50\n0.0\n7\nStandard\n"
        "0\nPOLYLINE\n8\nWalls_DASHED\n66\n1\n70\n1\n"
        "0\nVERTEX\n8\nWalls_DASHED\n10\n0.0\n20\n0.0\n30\n0.0\n"
        "0\nVERTEX\n8\nWalls_DASHED\n10\n1.0\n20\n0.0\n30\n0.0\n"
        "0\nSEQEND\n"
        "0\nENDSEC\n"
        "0\nEOF\n";
    EXPECT_EQ(strCrLf(pszExpected), strText);
}

// Pins the groups of the entities from version 1 on, where they carry handles, an owner and
// subclass markers. The handles up to 1A belong to fixed items made at the open, so the first
// thing the caller adds gets 1B.
TEST_F(DxfExport, ObjectModeEntitiesExactly)
{
    vOpen(1);
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    bDXFSetLayer("Walls", 3);                         // handle 1B
    vDXFAddLine(0.0, 0.0, 0.0, 10.0, 0.0, 0.0);       // 1C
    vDXFAddCircle(1.0, 2.0, 0.0, 0.5);                // 1D
    vDXFAddArc(5.0, 5.0, 0.0, 2.0, 0.0, 90.0);        // 1E
    vDXFAddText(1.0, 1.0, 0.0, 2.5, 30.0, 2, 3, "Standard", "Hi");  // 1F
    // The polyline takes two handles at once, the second for its end marker. That is why SEQEND
    // has 21, lower than the vertices 22 and 23, although it is written after them.
    vDXFAddPolyLine(1);                               // 20, its SEQEND 21
    vDXFAddVertex(0.0, 0.0, 0.0);                     // 22
    vDXFAddVertex(1.0, 0.0, 0.0);                     // 23
    vDXFEndPolyLine();
    Groups entities = sectionOf(close(), "ENTITIES");

    // The groups shared by the entities other than VERTEX and SEQEND, which have shorter heads of
    // their own. Owner 13 is the model space block record; colour 256 and line type ByLayer leave
    // both to the layer.
    const std::string strCommon = "330\n13\n100\nAcDbEntity\n67\n0\n8\nWalls\n62\n256\n6\nByLayer\n370\n-1\n48\n1.0\n60\n0\n";
    struct Case
    {
        const char* pszWord;
        // The groups in their exact order. Two places are easy to get wrong: ARC has its
        // thickness, group 39, before the centre while CIRCLE has it after the radius, and TEXT
        // names AcDbText twice, with group 73 behind the second. The polyline's 70 is 9, which is
        // 8 for a 3D polyline plus 1 for closed.
        std::string strGroups;
    } aCases[] = {
        {"LINE", "0\nLINE\n5\n1C\n" + strCommon +
                     "100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n10.0\n21\n0.0\n31\n0.0\n39\n0.0\n"
                     "210\n0.0\n220\n0.0\n230\n1.0\n"},
        {"CIRCLE", "0\nCIRCLE\n5\n1D\n" + strCommon +
                       "100\nAcDbCircle\n10\n1.0\n20\n2.0\n30\n0.0\n40\n0.5\n39\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n"},
        {"ARC", "0\nARC\n5\n1E\n" + strCommon +
                    "100\nAcDbCircle\n39\n0.0\n10\n5.0\n20\n5.0\n30\n0.0\n40\n2.0\n210\n0.0\n220\n0.0\n230\n1.0\n"
                    "100\nAcDbArc\n50\n0.0\n51\n90.0\n"},
        {"TEXT", "0\nTEXT\n5\n1F\n" + strCommon +
                     "100\nAcDbText\n1\nHi\n10\n1.0\n20\n1.0\n30\n0.0\n40\n2.5\n41\n1.0\n50\n30.0\n51\n0.0\n"
                     "7\nStandard\n11\n1.0\n21\n1.0\n31\n0.0\n210\n0.0\n220\n0.0\n230\n1.0\n71\n0\n72\n2\n"
                     "100\nAcDbText\n73\n3\n"},
        {"POLYLINE", "0\nPOLYLINE\n5\n20\n" + strCommon +
                         "100\nAcDb3dPolyline\n10\n0.0\n20\n0.0\n30\n0.0\n70\n9\n75\n0\n210\n0.0\n220\n0.0\n230\n1.0\n"},
        {"VERTEX", "0\nVERTEX\n5\n22\n100\nAcDbEntity\n8\nWalls\n62\n256\n100\nAcDbVertex\n"
                   "100\nAcDb3dPolylineVertex\n10\n0.0\n20\n0.0\n30\n0.0\n70\n32\n"},
        {"SEQEND", "0\nSEQEND\n5\n21\n100\nAcDbEntity\n8\nWalls\n"},
    };
    for (const Case& c : aCases)
    {
        // Finds the first item of the word, so for VERTEX it is handle 22 that is compared; the
        // second vertex is checked only for its place further down.
        size_t nAt = nFindItem(entities, c.pszWord);
        ASSERT_NE(std::string::npos, nAt) << c.pszWord;
        // The expected text goes through the same splitting and joining as the file, so a mismatch
        // is shown as readable groups and not as a difference in line ends.
        Groups expected = groupsOf(strCrLf(c.strGroups.c_str()));
        EXPECT_EQ(textOf(expected), textOf(itemAt(entities, nAt))) << c.pszWord;
    }
    // Vertices follow their polyline, the end marker follows the vertices.
    EXPECT_LT(nFindItem(entities, "POLYLINE"), nFindItem(entities, "VERTEX"));
    // Occurrences count from 0, so this is the second and last vertex; being before SEQEND, it
    // shows that the first one is too.
    EXPECT_LT(nFindItem(entities, "VERTEX", 1), nFindItem(entities, "SEQEND"));
}

// Pins the handles and links of a drawing without entities. The items of model space have their
// handles up to 1A from the open. The paper space items, 1B to 1E, get theirs at the close, which
// is why in a drawing with a layer and a line those two have 1B and 1C instead.
TEST_F(DxfExport, EmptyObjectModeDrawingHasItsFixedItemsInHandleOrder)
{
    vOpen(1);
    Groups groups = close();

    struct Item
    {
        const char* pszSection;
        const char* pszWord;
        // Counts items with the same word within the section, from 0.
        int nOccurrence;
        const char* pszHandle;
    } aItems[] = {
        {"TABLES", "TABLE", 0, "1"},         {"TABLES", "APPID", 0, "2"},     {"TABLES", "APPID", 1, "3"},
        {"TABLES", "TABLE", 1, "4"},         {"TABLES", "VPORT", 0, "5"},     {"TABLES", "TABLE", 2, "6"},
        {"TABLES", "LTYPE", 0, "7"},         {"TABLES", "LTYPE", 1, "8"},     {"TABLES", "LTYPE", 2, "9"},
        {"TABLES", "TABLE", 3, "A"},         {"TABLES", "LAYER", 0, "B"},     {"TABLES", "TABLE", 4, "C"},
        {"TABLES", "STYLE", 0, "D"},         {"TABLES", "TABLE", 5, "E"},     {"TABLES", "TABLE", 6, "10"},
        {"TABLES", "TABLE", 7, "11"},        {"TABLES", "TABLE", 8, "12"},    {"TABLES", "BLOCK_RECORD", 0, "13"},
        {"TABLES", "BLOCK_RECORD", 1, "1C"}, {"BLOCKS", "BLOCK", 0, "14"},    {"BLOCKS", "ENDBLK", 0, "15"},
        {"BLOCKS", "BLOCK", 1, "1D"},        {"BLOCKS", "ENDBLK", 1, "1E"},   {"OBJECTS", "DICTIONARY", 0, "16"},
        {"OBJECTS", "DICTIONARY", 1, "17"},  {"OBJECTS", "DICTIONARY", 2, "18"},
        {"OBJECTS", "DICTIONARY", 3, "19"},  {"OBJECTS", "LAYOUT", 0, "1A"},  {"OBJECTS", "LAYOUT", 1, "1B"},
    };
    for (const Item& item : aItems)
    {
        // Cut out anew for each row, so that occurrences are counted inside the section and not
        // over the whole file.
        Groups section = sectionOf(groups, item.pszSection);
        size_t nAt = nFindItem(section, item.pszWord, item.nOccurrence);
        ASSERT_NE(std::string::npos, nAt) << item.pszWord << " " << item.nOccurrence;
        Groups found = itemAt(section, nAt);
        ASSERT_GE(found.size(), 2u);
        // A TABLE has its name, group 2, between the word and the handle, while the other items in
        // the list have the handle directly after the word. Without the choice the table's name
        // would be compared with a handle.
        EXPECT_EQ(Group(5, item.pszHandle), found[1].first == 2 ? found[2] : found[1])
            << item.pszWord << " " << item.nOccurrence;
    }
    // The dimension style is the one entry whose handle is group 105.
    Groups tables = sectionOf(groups, "TABLES");
    EXPECT_EQ(Group(105, "F"), itemAt(tables, nFindItem(tables, "DIMSTYLE"))[1]);
    // The seed is the next free handle, one above the last one given out: 1E + 1 = 1F in
    // hexadecimal.
    EXPECT_EQ("1F", headerValue(groups, "$HANDSEED", 5));

    // From version 1 on layer 0 and the three line types are there without any call, and in this
    // order. Other tests count on it when they skip the first entries.
    EXPECT_EQ(std::vector<std::string>({"0"}), tableNames(groups, "LAYER"));
    EXPECT_EQ(std::vector<std::string>({"ByLayer", "ByBlock", "Continuous"}), tableNames(groups, "LTYPE"));
    EXPECT_EQ(std::vector<std::string>({"*Model_Space", "*Paper_Space"}), tableNames(groups, "BLOCK_RECORD"));

    Groups blocks = sectionOf(groups, "BLOCKS");
    for (const Group& g : blocks)
        EXPECT_NE(67, g.first) << "no block is marked as paper space";

    Groups objects = sectionOf(groups, "OBJECTS");
    // The root dictionary comes first and has owner 0. It refers to the other three by handle, so
    // its entries have to agree with the handles 17, 18 and 19 in the list above.
    Groups root = itemAt(objects, nFindItem(objects, "DICTIONARY"));
    EXPECT_EQ(textOf(groupsOf(strCrLf("0\nDICTIONARY\n5\n16\n330\n0\n100\nAcDbDictionary\n280\n0\n281\n1\n"
                                     "3\nACAD_GROUP\n350\n17\n3\nACAD_LAYOUT\n350\n18\n3\nACAD_MLINESTYLE\n350\n19\n"))),
              textOf(root));
    // The third dictionary, handle 18, is the one the root lists as ACAD_LAYOUT. It leads on to
    // the two layouts by their handles 1A and 1B.
    Groups layouts = itemAt(objects, nFindItem(objects, "DICTIONARY", 2));
    EXPECT_NE(std::string::npos, textOf(layouts).find("3 Model\n350 1A\n3 Layout1\n350 1B\n"));
    Groups model = itemAt(objects, nFindItem(objects, "LAYOUT", 0));
    Groups paper = itemAt(objects, nFindItem(objects, "LAYOUT", 1));
    EXPECT_NE(std::string::npos, textOf(model).find("1 Model\n70 1\n71 0\n"));
    EXPECT_NE(std::string::npos, textOf(model).find("70 11952\n"));
    EXPECT_NE(std::string::npos, textOf(paper).find("1 Layout1\n70 1\n71 1\n"));
    EXPECT_NE(std::string::npos, textOf(paper).find("70 688\n"));
    // Layout and block record point at each other, each in its last group: layout 1A names record
    // 13 and record 13 names layout 1A, and likewise 1B and 1C. A change to the order in which
    // handles are given out must keep both directions in step.
    EXPECT_EQ(Group(330, "13"), model.back());
    EXPECT_EQ(Group(330, "1C"), paper.back());

    Groups records = sectionOf(groups, "TABLES");
    Groups modelRecord = itemAt(records, nFindItem(records, "BLOCK_RECORD", 0));
    EXPECT_EQ(Group(340, "1A"), modelRecord.back());
    EXPECT_EQ(Group(340, "1B"), itemAt(records, nFindItem(records, "BLOCK_RECORD", 1)).back());
    EXPECT_EQ(Group(0, "EOF"), groups.back());
}

// Walks through the accepted versions 0 to 5. Version 0 has neither CLASSES nor OBJECTS nor a
// handle seed, version 1 brings these three, and version 2 adds $LASTSAVEDBY and group 91 in the
// classes.
TEST_F(DxfExport, VersionTextAndWhatEachVersionAdds)
{
    struct Case
    {
        int nVersion;
        const char* pszText;
        // Also stands for group 91 in the CLASSES section, which comes with the same versions.
        bool bLastSavedBy;
    } aCases[] = {
        {0, "AC1009", false}, {1, "AC1015", false}, {2, "AC1018", true},
        {3, "AC1021", true},  {4, "AC1024", true},  {5, "AC1027", true},
    };
    for (const Case& c : aCases)
    {
        vOpen(c.nVersion);
        Groups groups = close();
        EXPECT_EQ(c.pszText, headerValue(groups, "$ACADVER", 1));
        std::string strHeader = textOf(sectionOf(groups, "HEADER"));
        EXPECT_EQ(c.bLastSavedBy, strHeader.find("9 $LASTSAVEDBY\n") != std::string::npos) << c.pszText;
        Groups classes = sectionOf(groups, "CLASSES");
        EXPECT_EQ(c.nVersion == 0, classes.empty()) << c.pszText;
        if (c.nVersion > 0)
        {
            EXPECT_EQ(c.bLastSavedBy, textOf(classes).find("91 1\n") != std::string::npos) << c.pszText;
        }
        EXPECT_EQ(c.nVersion == 0, sectionOf(groups, "OBJECTS").empty()) << c.pszText;
        EXPECT_EQ(c.nVersion > 0, !headerValue(groups, "$HANDSEED", 5).empty()) << c.pszText;
    }
}

// Runs the same drawing twice in one process. A handle counter that went on from the first drawing
// would give the second one higher numbers; the line has to be 1C both times, after 1B for its
// layer.
TEST_F(DxfExport, EachDrawingStartsItsHandlesAgain)
{
    for (int i = 0; i < 2; i++)
    {
        vOpen(1);
        bDXFSetLayer("A", 1);
        vDXFAddLine(0.0, 0.0, 0.0, 1.0, 1.0, 0.0);
        Groups groups = close();
        // A table's handle is its third group, behind its name; an entity's is its second.
        EXPECT_EQ(Group(5, "1"), itemAt(groups, nFindItem(groups, "TABLE"))[2]);
        EXPECT_EQ(Group(5, "1C"), itemAt(groups, nFindItem(groups, "LINE"))[1]);
    }
}

// Pins the cleaning rules, without a fixture because no file is written. Dots go, pairs of spaces
// go, and other spaces and the signs / & + become underscores. In the first row " & " thus turns
// into three underscores. The result is cut to 32 characters, so the long row of letters ends
// after "p_", with the underscore kept.
TEST(DxfLayerName, CleanedAsTheLayerRulesSay)
{
    struct Case
    {
        const char* pszName;
        const char* pszCleaned;
    } aCases[] = {
        {"Roof planes.old/1 & 2", "Roof_planesold_1___2"},
        {"Walls", "Walls"},
        {"a  b", "ab"},                     // a double space goes
        {"a   b", "a_b"},                   // of three, one stays
        {"x+y", "x_y"},
        {"0123456789012345678901234567890123456789", "01234567890123456789012345678901"},
        {"a b c d e f g h i j k l m n o p q r s t", "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_"},
        {"....a....", "a"},
    };
    for (const Case& c : aCases)
        EXPECT_STREQ(c.pszCleaned, CDXFFile::strCleanLayerName(c.pszName)) << c.pszName;
}

// Setting a layer makes it current, but its LAYER entry depends on something being drawn on it. Of
// the three accepted names here, only the one in force when the line is added reaches the table.
TEST_F(DxfExport, LayersAppearOnlyWhenDrawnOn)
{
    for (int nVersion : {0, 1})
    {
        vOpen(nVersion);
        EXPECT_EQ(0, bDXFSetLayer("", 1));
        // Cleaning takes the dots away and leaves nothing, so this name is refused like the empty
        // one.
        EXPECT_EQ(0, bDXFSetLayer("...", 1));
        EXPECT_EQ(1, bDXFSetLayer("Unused", 1));
        EXPECT_EQ(1, bDXFSetLayer("Roof planes.old/1 & 2", 5));
        vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
        EXPECT_EQ(1, bDXFSetLayer("Also unused", 2));
        Groups groups = close();
        std::vector<std::string> expected = {"Roof_planesold_1___2"};
        if (nVersion > 0)
            expected.insert(expected.begin(), "0");
        EXPECT_EQ(expected, tableNames(groups, "LAYER")) << nVersion;
        // Group 8 is second in a version 0 line. From version 1 on it is sixth, behind the word,
        // the handle, the owner, the subclass marker and group 67.
        EXPECT_EQ(Group(8, "Roof_planesold_1___2"), itemAt(groups, nFindItem(groups, "LINE"))[nVersion ? 5 : 1]);
    }
}

// Version 0 makes layer 0 because the line needs it, while from version 1 on it exists already.
// Both must end with exactly one entry of that name.
TEST_F(DxfExport, EntitiesBeforeAnyLayerGoToLayerZero)
{
    for (int nVersion : {0, 1})
    {
        vOpen(nVersion);
        vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
        Groups groups = close();
        EXPECT_EQ(std::vector<std::string>({"0"}), tableNames(groups, "LAYER")) << nVersion;
        EXPECT_NE(std::string::npos, textOf(itemAt(groups, nFindItem(groups, "LINE"))).find("8 0\n")) << nVersion;
    }
}

// The layer of each entity and the LAYER entries, as "name colour linetype".
std::vector<std::string> layerEntries(const Groups& groups)
{
    std::vector<std::string> entries;
    Groups tables = sectionOf(groups, "TABLES");
    // The fourth argument is the position to search from. The step past the item just found is
    // needed, or the search would return the same entry for ever.
    for (size_t i = 0; (i = nFindItem(tables, "LAYER", 0, i)) != std::string::npos; i++)
    {
        Groups entry = itemAt(tables, i);
        // Picked by group code, since the order of the groups in an entry differs between
        // versions. Declared inside the loop, so a group missing from one entry shows as blank and
        // not as the value of the entry before.
        std::string strName, strColor, strLineType;
        for (const Group& g : entry)
        {
            if (g.first == 2)
                strName = g.second;
            else if (g.first == 62)
                strColor = g.second;
            else if (g.first == 6)
                strLineType = g.second;
        }
        if (!strName.empty())
            entries.push_back(strName + " " + strColor + " " + strLineType);
    }
    return entries;
}

// Collects the layers of the lines in file order and keeps repeats, so a test can follow how the
// current layer changed from line to line. Other entities are passed over.
std::vector<std::string> entityLayers(const Groups& groups)
{
    std::vector<std::string> layers;
    Groups entities = sectionOf(groups, "ENTITIES");
    for (size_t i = 0; (i = nFindItem(entities, "LINE", 0, i)) != std::string::npos; i++)
        for (const Group& g : itemAt(entities, i))
            if (g.first == 8)
                layers.push_back(g.second);
    return layers;
}

// A line type that differs from the layer's own leads to a second layer, named after the base and
// the line type and with the base's colour. Four lines alternate between solid and dashed, and the
// table must still hold one entry for each of the two layers.
TEST_F(DxfExport, AnotherLineTypeMovesTheDrawingToADerivedLayer)
{
    struct Case
    {
        int nVersion;
        // From version 1 on the solid line type is the fixed entry spelled Continuous, whatever
        // spelling the caller uses; version 0 has CONTINUOUS. Layer 0 comes first with colour 7.
        std::vector<std::string> entries;
    } aCases[] = {
        {0, {"Walls 3 CONTINUOUS", "Walls_DASHED 3 DASHED"}},
        {1, {"0 7 Continuous", "Walls 3 Continuous", "Walls_DASHED 3 DASHED"}},
    };
    for (const Case& c : aCases)
    {
        vOpen(c.nVersion);
        vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
        EXPECT_EQ(1, bDXFSetLayer("Walls", 3));
        vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
        EXPECT_EQ(1, vDXFSetLineType("DASHED", s_adDashed, 2));
        vDXFAddLine(0.0, 1.0, 0.0, 1.0, 1.0, 0.0);
        // The base stays Walls: back to solid is Walls again.
        EXPECT_EQ(1, vDXFSetLineType("CONTINUOUS", nullptr, 0));
        vDXFAddLine(0.0, 2.0, 0.0, 1.0, 2.0, 0.0);
        // Asked for a second time, the derived layer has to be found again. A new one would show
        // as a third Walls entry.
        EXPECT_EQ(1, vDXFSetLineType("DASHED", s_adDashed, 2));
        vDXFAddLine(0.0, 3.0, 0.0, 1.0, 3.0, 0.0);
        Groups groups = close();
        EXPECT_EQ(c.entries, layerEntries(groups)) << c.nVersion;
        EXPECT_EQ(std::vector<std::string>({"Walls", "Walls_DASHED", "Walls", "Walls_DASHED"}), entityLayers(groups))
            << c.nVersion;
    }
}

// The base already has the full 32 characters. It is shortened to 25 so that _DASHED, 7
// characters, fits behind it. Cutting the joined name at 32 instead would give back the base's own
// name, and the dashed line would land on the solid layer.
TEST_F(DxfExport, DerivedLayerOfALongNameStaysApartFromItsBase)
{
    vOpen(1);
    const char* pszLong = "Roof_plane_number_twelve_of_four";   // 32 characters
    EXPECT_EQ(1, bDXFSetLayer(pszLong, 2));
    vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(1, vDXFSetLineType("DASHED", s_adDashed, 2));
    vDXFAddLine(0.0, 1.0, 0.0, 1.0, 1.0, 0.0);
    Groups groups = close();
    EXPECT_EQ(std::vector<std::string>({"0 7 Continuous", "Roof_plane_number_twelve_of_four 2 Continuous",
                                        "Roof_plane_number_twelve__DASHED 2 DASHED"}),
              layerEntries(groups));
}

// Both calls act on the current layer, so before the first bDXFSetLayer they return 0. The search
// through the LTYPE table makes sure that a refused call hasn't left its pattern behind.
TEST_F(DxfExport, LineTypeWithoutALayerIsRefusedAndChangesNothing)
{
    for (int nVersion : {0, 1})
    {
        vOpen(nVersion);
        EXPECT_EQ(0, vDXFSetLineType("DASHED", s_adDashed, 2));
        EXPECT_EQ(0, vDXFSetLayerLineType("DASHED", s_adDashed, 2));
        Groups groups = close();
        std::vector<std::string> names = tableNames(groups, "LTYPE");
        EXPECT_EQ(names.end(), std::find(names.begin(), names.end(), "DASHED")) << nVersion;
    }
}

// The pattern decides whether a line type is new, not the name. A known pattern is used again
// under its first name, and a new pattern under a used name gets a number: DASHED1 and DASHED2
// from version 1 on, DASHED2 and DASHED3 in version 0.
TEST_F(DxfExport, LineTypesCreatedOnDemandWithNumberedNames)
{
    // Each row draws one line per request on the same layer and lists the
    // LTYPE table afterwards.
    struct Request
    {
        const char* pszName;
        const double* pdPattern;
        // A count of 0 means solid, whatever the name or the pointer says; the last row passes a
        // pattern together with a count of 0 and still adds no entry.
        int nCount;
    };
    struct Case
    {
        const char* pszName;
        int nVersion;
        std::vector<Request> requests;
        // The whole table in file order, fixed entries included. In the row with DASHED1 taken,
        // the request for DASHED is listed as DASHED2, although the table has no plain DASHED.
        std::vector<std::string> lineTypes;
    } aCases[] = {
        {"second pattern numbered", 1, {{"DASHED", s_adDashed, 2}, {"DASHED", s_adDashed2, 2}, {"DASHED", s_adDashed3, 2}},
         {"ByLayer", "ByBlock", "Continuous", "DASHED", "DASHED1", "DASHED2"}},
        {"same pattern shared", 1, {{"DASHED", s_adDashed, 2}, {"OTHER", s_adDashed, 2}},
         {"ByLayer", "ByBlock", "Continuous", "DASHED"}},
        {"numbered name already taken", 1, {{"DASHED1", s_adDashed, 2}, {"DASHED", s_adDashed2, 2}},
         {"ByLayer", "ByBlock", "Continuous", "DASHED1", "DASHED2"}},
        {"solid under another name", 1, {{"SOLID", nullptr, 0}, {"BYLAYER", nullptr, 0}},
         {"ByLayer", "ByBlock", "Continuous"}},
        {"R12 second pattern", 0, {{"DASHED", s_adDashed, 2}, {"DASHED", s_adDashed2, 2}, {"DASHED", s_adDashed3, 2}},
         {"CONTINUOUS", "DASHED", "DASHED2", "DASHED3"}},
        {"R12 solid under another name", 0, {{"SOLID", nullptr, 0}, {"CONTINUOUS", s_adDashed, 0}},
         {"CONTINUOUS"}},
    };
    for (const Case& c : aCases)
    {
        vOpen(c.nVersion);
        bDXFSetLayer("L", 1);
        for (const Request& r : c.requests)
        {
            EXPECT_EQ(1, vDXFSetLineType(r.pszName, r.pdPattern, r.nCount)) << c.pszName;
            vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
        }
        Groups groups = close();
        EXPECT_EQ(c.lineTypes, tableNames(groups, "LTYPE")) << c.pszName;
        // A solid request keeps the layer on the solid line type.
        for (const std::string& strEntry : layerEntries(groups))
            EXPECT_EQ(std::string::npos, strEntry.find("ByLayer")) << c.pszName << ": " << strEntry;
    }
}

// Compares one entry in both layouts. From version 1 on the description, group 3, stands before
// the pattern and each element is followed by a group 74; in version 0 the description comes after
// the total length and there is no 74. Group 73 is the number of elements, group 40 their total,
// 1.0 + 0.5.
TEST_F(DxfExport, LineTypeEntriesCarryTheirPattern)
{
    struct Case
    {
        int nVersion;
        const char* pszGroups;
    } aCases[] = {
        {1, "0\nLTYPE\n5\n1B\n330\n6\n100\nAcDbSymbolTableRecord\n100\nAcDbLinetypeTableRecord\n2\nDASHED\n"
            "70\n64\n3\nDASHED\n72\n65\n73\n2\n40\n1.5\n49\n1.0\n74\n0\n49\n-0.5\n74\n0\n"},
        {0, "0\nLTYPE\n2\nDASHED\n70\n64\n72\n65\n73\n2\n40\n1.5\n3\nDASHED\n49\n1.0\n49\n-0.5\n"},
    };
    for (const Case& c : aCases)
    {
        vOpen(c.nVersion);
        // Set before the layer, so the line type takes the first free handle, 1B, which in other
        // tests goes to the layer.
        vDXFSetDefaultLineType("DASHED", s_adDashed, 2);
        bDXFSetLayer("L", 1);
        vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
        Groups tables = sectionOf(close(), "TABLES");
        // From version 1 on ByLayer, ByBlock and Continuous come first, which puts DASHED at index
        // 3. In version 0 it is the first entry, because the default was given before any layer
        // asked for a solid line type.
        size_t nAt = nFindItem(tables, "LTYPE", c.nVersion ? 3 : 0);
        ASSERT_NE(std::string::npos, nAt);
        EXPECT_EQ(textOf(groupsOf(strCrLf(c.pszGroups))), textOf(itemAt(tables, nAt))) << c.nVersion;
    }
}

// The default is read when a layer is set. Before keeps the solid line type it got at that moment,
// and After takes DASHED without a derived name, as the default is the layer's own line type.
TEST_F(DxfExport, R12DefaultLineTypeReachesOnlyLaterLayers)
{
    vOpen(0);
    bDXFSetLayer("Before", 1);
    vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
    vDXFSetDefaultLineType("DASHED", s_adDashed, 2);
    bDXFSetLayer("After", 2);
    vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
    Groups groups = close();
    // Before any default the layer gets the solid line type, never an empty name.
    EXPECT_EQ(std::vector<std::string>({"Before 1 CONTINUOUS", "After 2 DASHED"}), layerEntries(groups));
}

// Unlike vDXFSetLineType, this call gives the current layer itself the line type: the entry is
// Hidden with DASHED, not Hidden_DASHED.
TEST_F(DxfExport, LayerLineTypeChangesTheCurrentLayerItself)
{
    for (int nVersion : {0, 1})
    {
        vOpen(nVersion);
        bDXFSetLayer("Hidden", 4);
        EXPECT_EQ(1, vDXFSetLayerLineType("DASHED", s_adDashed, 2));
        vDXFAddLine(0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
        std::vector<std::string> entries = layerEntries(close());
        // The last entry, because from version 1 on layer 0 stands before it.
        EXPECT_EQ("Hidden 4 DASHED", entries.back()) << nVersion;
    }
}

// Font names are compared without regard to case and the first spelling is kept, so Arial and
// arial share one style. An empty name stands for Standard. Four texts therefore leave two entries
// in the STYLE table.
TEST_F(DxfExport, TextStylesByFontNameAndDefinedInEveryVersion)
{
    for (int nVersion : {0, 1})
    {
        vOpen(nVersion);
        bDXFSetLayer("T", 7);
        vDXFAddText(0.0, 0.0, 0.0, 1.0, 0.0, 0, 0, "Arial", "a");
        vDXFAddText(0.0, 1.0, 0.0, 1.0, 0.0, 0, 0, "arial", "b");
        vDXFAddText(0.0, 2.0, 0.0, 1.0, 0.0, 0, 0, "Standard", "c");
        vDXFAddText(0.0, 3.0, 0.0, 1.0, 0.0, 0, 0, "", "d");
        Groups groups = close();
        std::vector<std::string> styles = tableNames(groups, "STYLE");
        // The two versions may list the styles in different orders; this test is about which ones
        // there are.
        std::sort(styles.begin(), styles.end());
        EXPECT_EQ(std::vector<std::string>({"Arial", "Standard"}), styles) << nVersion;
        Groups entities = sectionOf(groups, "ENTITIES");
        const char* apszStyles[] = {"Arial", "Arial", "Standard", "Standard"};
        for (int i = 0; i < 4; i++)
        {
            Groups text = itemAt(entities, nFindItem(entities, "TEXT", i));
            // The line break in front ties the match to group 7 itself, so that a code such as 17
            // or 37 can't pass for it.
            EXPECT_NE(std::string::npos, textOf(text).find(std::string("\n7 ") + apszStyles[i] + "\n"))
                << nVersion << " text " << i;
        }
    }
}

// Covers polylines mixed with other calls. A vertex needs an open polyline, starting another
// polyline ends the one before, and ending twice adds no second SEQEND.
TEST_F(DxfExport, PolylinesAlwaysEndWithTheirSequenceEnd)
{
    for (int nVersion : {0, 1})
    {
        vOpen(nVersion);
        bDXFSetLayer("P", 1);
        EXPECT_EQ(0, vDXFAddVertex(9.0, 9.0, 0.0));     // no polyline yet
        EXPECT_EQ(1, vDXFAddPolyLine(0));
        EXPECT_EQ(1, vDXFAddVertex(0.0, 0.0, 0.0));
        // The versions differ here. From version 1 on the line waits until the polyline is ended
        // and follows its SEQEND; version 0 writes the line at once and the polyline after it. In
        // neither case does the line come between two vertices, where it would break the sequence.
        vDXFAddLine(5.0, 5.0, 0.0, 6.0, 6.0, 0.0);     // drawn while the polyline is open
        EXPECT_EQ(1, vDXFAddVertex(1.0, 0.0, 0.0));
        EXPECT_EQ(1, vDXFAddPolyLine(1));              // the first was never ended
        EXPECT_EQ(1, vDXFAddVertex(2.0, 0.0, 0.0));
        vDXFEndPolyLine();
        vDXFEndPolyLine();                             // nothing open
        EXPECT_EQ(0, vDXFAddVertex(3.0, 0.0, 0.0));
        Groups entities = sectionOf(close(), "ENTITIES");
        std::string strSequence;
        for (const Group& g : entities)
            if (g.first == 0)
                strSequence += g.second + " ";
        EXPECT_EQ(nVersion ? "POLYLINE VERTEX VERTEX SEQEND LINE POLYLINE VERTEX SEQEND "
                           : "LINE POLYLINE VERTEX VERTEX SEQEND POLYLINE VERTEX SEQEND ",
                  strSequence)
            << nVersion;
        // From version 1 on the closed flag is added to the 8 of a 3D polyline: 8 + 1 = 9 when
        // closed and 8 when open. Version 0 has the flag alone, 1 or 0.
        EXPECT_NE(std::string::npos,
                  textOf(itemAt(entities, nFindItem(entities, "POLYLINE", 1))).find(nVersion ? "70 9\n" : "70 1\n"));
        EXPECT_NE(std::string::npos,
                  textOf(itemAt(entities, nFindItem(entities, "POLYLINE", 0))).find(nVersion ? "70 8\n" : "70 0\n"));
    }
}

// The value's type selects the member that is read: 0 for dValue, 1 for nValue, 2 for pszValue.
// The writer checks the type against the group code and sorts the values of one variable by code.
TEST_F(DxfExport, HeaderVariablesFromTheCaller)
{
    vOpen(1);
    DXFHEADERVALUE units = {};
    units.nType = 1;
    units.nGroupCode = 70;
    units.nValue = 4;
    EXPECT_EQ(1, bDXFSetHeaderVariable("$INSUNITS", &units, 1));

    DXFHEADERVALUE base[3] = {};
    for (int i = 0; i < 3; i++)
    {
        base[i].nType = 0;
        base[i].nGroupCode = 30 - 10 * i;   // given as 30, 20, 10: written in group order
        // The values go down with the codes: group 30 gets 4.5, group 20 gets 3.0 and group 10
        // gets 1.5. A writer that sorted the codes but not the values with them would fail the
        // check below.
        base[i].dValue = 1.5 * (3 - i);
    }
    EXPECT_EQ(1, bDXFSetHeaderVariable("$INSBASE", base, 3));

    DXFHEADERVALUE name = {};
    name.nType = 2;
    name.nGroupCode = 1;
    name.pszValue = "Plan";
    EXPECT_EQ(1, bDXFSetHeaderVariable("$PROJECTNAME", &name, 1));

    struct Refused
    {
        const char* pszName;
        int nType;
        int nGroupCode;
    } aRefused[] = {
        {"real in an integer group", 0, 70},
        {"group outside the slot table", 1, 71},
        {"unknown type", 5, 70},
        {"group 0 would start a new item", 2, 0},
        {"group 9 would rename the variable", 2, 9},
    };
    for (const Refused& r : aRefused)
    {
        DXFHEADERVALUE bad = {};
        bad.nType = r.nType;
        bad.nGroupCode = r.nGroupCode;
        // Set in every row, so that the two string cases are refused for their group code and not
        // for a missing string.
        bad.pszValue = "x";
        // A good value stands before the bad one. The call has to check both before it writes, or
        // a half-filled $REFUSED would remain in the header.
        DXFHEADERVALUE values[2] = {units, bad};
        EXPECT_EQ(0, bDXFSetHeaderVariable("$REFUSED", values, 2)) << r.pszName;
    }
    EXPECT_EQ(0, bDXFSetHeaderVariable(nullptr, &units, 1));

    Groups groups = close();
    std::string strHeader = textOf(sectionOf(groups, "HEADER"));
    // The 9 at the end is the start of the next variable; it shows that no further value follows.
    EXPECT_NE(std::string::npos, strHeader.find("9 $INSUNITS\n70 4\n9 "));
    EXPECT_NE(std::string::npos, strHeader.find("9 $INSBASE\n10 1.5\n20 3.0\n30 4.5\n9 ")) << strHeader;
    EXPECT_NE(std::string::npos, strHeader.find("9 $PROJECTNAME\n1 Plan\n9 "));
    EXPECT_EQ(std::string::npos, strHeader.find("$REFUSED"));
    // Caller variables come before the handle seed added at close.
    EXPECT_LT(strHeader.find("$PROJECTNAME"), strHeader.find("$HANDSEED"));
}

// The calls are not merged: the second pair is neither joined with the first into one box nor put
// in its place, and both stand in the header in the order of the calls.
TEST_F(DxfExport, ExtentsAddAPairPerCall)
{
    vOpen(1);
    vDXFSetExtents(0.0, 0.0, 10.0, 5.0);
    vDXFSetExtents(-1.0, -2.0, 3.0, 4.0);
    std::string strHeader = textOf(sectionOf(close(), "HEADER"));
    EXPECT_NE(std::string::npos, strHeader.find("9 $EXTMIN\n10 0.0\n20 0.0\n9 $EXTMAX\n10 10.0\n20 5.0\n"
                                                "9 $EXTMIN\n10 -1.0\n20 -2.0\n9 $EXTMAX\n10 3.0\n20 4.0\n"));
}

struct BoxCase
{
    const char* pszName;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*pfnDraw)();
    // The three minima in the order x, y, z, then the three maxima, as GetDXFBoundingBox hands
    // them out.
    double adBox[6];
};

TEST_F(DxfExport, BoundingBoxGrowsWithEveryEntity)
{
    // An arc counts with its end points and with those of the directions 0, 90, 180 and 270 that
    // it passes. From 350 to 10 degrees it passes 0, so x runs from cos 10, about 0.985, to 1.
    // From 10 to 350 it passes the other three, so x runs from -1 to cos 10. A text counts as a
    // point, whatever its height, and a refused vertex still enlarges the box.
    const BoxCase aCases[] = {
        {"nothing", [] {}, {0, 0, 0, 0, 0, 0}},
        {"circle", [] { vDXFAddCircle(1.0, 2.0, 0.0, 0.5); }, {0.5, 1.5, 0.0, 1.5, 2.5, 0.0}},
        {"arc through 0 degrees", [] { vDXFAddArc(0.0, 0.0, 0.0, 1.0, 350.0, 10.0); },
         {std::cos(10.0 * s_dPi / 180.0), -std::sin(10.0 * s_dPi / 180.0), 0.0, 1.0, std::sin(10.0 * s_dPi / 180.0), 0.0}},
        {"arc through 90, 180, 270", [] { vDXFAddArc(0.0, 0.0, 0.0, 1.0, 10.0, 350.0); },
         {-1.0, -1.0, 0.0, std::cos(10.0 * s_dPi / 180.0), 1.0, 0.0}},
        {"line in 3D", [] { vDXFAddLine(1.0, -2.0, 3.0, -4.0, 5.0, -6.0); }, {-4.0, -2.0, -6.0, 1.0, 5.0, 3.0}},
        {"text by its insertion point", [] { vDXFAddText(7.0, 8.0, 0.0, 100.0, 0.0, 0, 0, "Standard", "x"); },
         {7.0, 8.0, 0.0, 7.0, 8.0, 0.0}},
        {"refused vertex still counts", [] { vDXFAddVertex(3.0, 4.0, 5.0); }, {3.0, 4.0, 5.0, 3.0, 4.0, 5.0}},
        {"polyline by its vertices", [] {
             vDXFAddPolyLine(0);
             vDXFAddVertex(1.0, 1.0, 0.0);
             vDXFAddVertex(2.0, 3.0, 0.0);
             vDXFEndPolyLine();
         },
         {1.0, 1.0, 0.0, 2.0, 3.0, 0.0}},
    };
    for (int nVersion : {0, 1})
    {
        for (const BoxCase& c : aCases)
        {
            // Opening a drawing empties the box. Without that each case would also contain the
            // ones before it.
            vOpen(nVersion);
            c.pfnDraw();
            double ad[6];
            GetDXFBoundingBox(&ad[0], &ad[1], &ad[2], &ad[3], &ad[4], &ad[5]);
            for (int i = 0; i < 6; i++)
                EXPECT_NEAR(c.adBox[i], ad[i], 1e-12) << c.pszName << " " << i << " version " << nVersion;
            vDXFClose();
            // The box survives the close.
            double dMaxX = -99.0;
            // Null is accepted for the values that aren't wanted. The start value of -99 matches
            // no case, so it would show if nothing were written.
            GetDXFBoundingBox(nullptr, nullptr, nullptr, &dMaxX, nullptr, nullptr);
            EXPECT_NEAR(c.adBox[3], dMaxX, 1e-12) << c.pszName;
        }
    }
    ResetDXFBoundingBox();
    // Filled with 9 so that a value the call left alone could not pass for the 0 of an empty box.
    double ad[6] = {9, 9, 9, 9, 9, 9};
    GetDXFBoundingBox(&ad[0], &ad[1], &ad[2], &ad[3], &ad[4], &ad[5]);
    for (double d : ad)
        EXPECT_EQ(0.0, d);
}

// The names are listed while the drawing is open: the output exists from the open on, and the
// entities wait in a separate file. The existing plan.tmp must come through unchanged. The
// output's name also shows that the extension is accepted in capitals.
TEST_F(DxfExport, TemporaryFileHasItsOwnNameAndGoesAtClose)
{
    // A file that a name derived from the output's would hit.
    m_folder.vWrite("plan.tmp", "keep me");
    vOpen(1, "Plan.DXF");
    std::vector<std::string> during = folderNames();
    EXPECT_EQ(3u, during.size()) << "the output, plan.tmp and a temporary file of its own";
    vDXFAddLine(0.0, 0.0, 0.0, 1.0, 1.0, 0.0);
    close();
    EXPECT_EQ(std::vector<std::string>({"Plan.DXF", "plan.tmp"}), folderNames());
    EXPECT_EQ("keep me", m_folder.strRead("plan.tmp"));
    EXPECT_EQ(Group(0, "EOF"), groupsOf(m_strBytes).back());
}

// A refused open leaves no drawing, and the calls after it have to return 0 or do nothing, even
// the second of two closes. The accepted versions end at 0 and 5, which is why -1 and 6 are tried.
TEST_F(DxfExport, FailedOpenIsReportedAndLaterCallsDoNothing)
{
    struct Case
    {
        const char* pszName;
        CString strPath;
        int nVersion;
    } aCases[] = {
        {"no .dxf in the name", m_folder.strPath("drawing.txt"), 1},
        {".dxf only at the start", CString(".dxf"), 1},
        {"folder missing", m_folder.strPath("missing\\out.dxf"), 1},
        {"version below 0", m_folder.strPath("a.dxf"), -1},
        {"version above 5", m_folder.strPath("a.dxf"), 6},
    };
    // Written first, so that a writer that opened the file before checking its name would be
    // caught emptying it.
    m_folder.vWrite("drawing.txt", "not a drawing");
    for (const Case& c : aCases)
    {
        EXPECT_EQ(0, bDXFOpen(c.strPath, c.nVersion)) << c.pszName;
        EXPECT_EQ(0, bDXFSetLayer("A", 1)) << c.pszName;
        EXPECT_EQ(0, vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0)) << c.pszName;
        EXPECT_EQ(0, vDXFAddLine(0.0, 0.0, 0.0, 1.0, 1.0, 0.0)) << c.pszName;
        EXPECT_EQ(0, vDXFAddPolyLine(0)) << c.pszName;
        EXPECT_EQ(0, vDXFAddText(0.0, 0.0, 0.0, 1.0, 0.0, 0, 0, "Standard", "x")) << c.pszName;
        vDXFSetExtents(0.0, 0.0, 1.0, 1.0);
        vDXFEndPolyLine();
        vDXFClose();
        vDXFClose();
    }
    EXPECT_EQ("not a drawing", m_folder.strRead("drawing.txt"));
    // No attempt may leave an output or a temporary file in the folder, including those refused
    // for their version.
    EXPECT_EQ(std::vector<std::string>({"drawing.txt"}), folderNames());
}

// The second open comes without a close of the first drawing. The new file must show its own
// version and its own line, with nothing carried over.
TEST_F(DxfExport, OpeningAgainGivesUpTheUnfinishedDrawing)
{
    vOpen(1, "first.dxf");
    vDXFAddLine(0.0, 0.0, 0.0, 1.0, 1.0, 0.0);
    // Also changes the remembered name, so close() reads second.dxf.
    vOpen(0, "second.dxf");
    vDXFAddLine(0.0, 0.0, 0.0, 2.0, 2.0, 0.0);
    Groups groups = close();
    EXPECT_EQ("AC1009", headerValue(groups, "$ACADVER", 1));
    Groups entities = sectionOf(groups, "ENTITIES");
    // Occurrence 1 would be a second line, the one from the drawing given up.
    EXPECT_EQ(std::string::npos, nFindItem(entities, "LINE", 1));
    EXPECT_NE(std::string::npos, textOf(entities).find("11 2.0\n"));
    std::vector<std::string> names = folderNames();
    // The drawing given up takes the place of no file: a first.dxf from
    // before would have stayed as it was.
    EXPECT_EQ(std::vector<std::string>({"second.dxf"}), names) << "no temporary file left";
}

} // namespace

namespace {

// A drawing that uses every kind of entity, layer and line type switches as
// the plan's drawing device makes them, texts with line breaks and 8-bit
// letters, and values of every sign and size; its whole file in each version
// is pinned by a checksum of its bytes (creation dates masked), so that work
// on the writer's speed cannot change a single byte unnoticed.
void vWriteEveryKind()
{
    const double adDotted[] = {0.25, -0.25};
    vDXFSetExtents(-10.0, -20.0, 2500.0, 1800.0);
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    DXFHEADERVALUE units = {};
    units.nType = 1;
    units.nGroupCode = 70;
    units.nValue = 4;
    bDXFSetHeaderVariable("$INSUNITS", &units, 1);
    // Chosen for the name rules: one name loses a dot and a double space, one has 30 characters
    // and so must be shortened before a line type's name fits behind it, and the first and the
    // last differ only in case.
    const char* const apszLayers[] = {"Walls", "Roof planes", "A.B  C/D+E&F", "Trusses of the long upper roof",
                                      "walls"};
    const double adValues[] = {0.0, -0.0, 1.0, -1.5, 0.125, 1e-7, -2.5e-7, 123456.789, 99999999.999, 1e15,
                               3.0000005, -1234.5678901};
    // Five layers and four line types have no common factor, so 40 turns go through the 20 pairs
    // twice. With seven colours a layer comes back in another colour: Walls has 1 in turn 0 and 6
    // in turn 5.
    for (int i = 0; i < 40; i++)
    {
        // Must come before the line type, which is applied to the layer set last.
        bDXFSetLayer(apszLayers[i % 5], 1 + i % 7);
        if (i % 4 == 1)
            vDXFSetLineType("DASHED", s_adDashed, 2);
        else if (i % 4 == 2)
            vDXFSetLineType("DASHED", s_adDashed2, 2);
        else if (i % 4 == 3)
            vDXFSetLineType("dotted", adDotted, 2);
        else
            vDXFSetLineType("CONTINUOUS", nullptr, 0);
        if (i == 17)
            vDXFSetLayerLineType("DASHED", s_adDashed3, 2);
        // The two indices run through the 12 values at different steps, so large and small ones
        // meet: turn 0 pairs 0.0 with -1.5. As 5 and 12 have no common factor, b takes each value
        // as well.
        const double a = adValues[i % 12], b = adValues[(i * 5 + 3) % 12];
        vDXFAddLine(a, b, 0.0, b + i, a - i, i % 3 ? 0.0 : -0.0);
        vDXFAddCircle(b, a, 0.5 * i, 2.0 + a * a);
        // The start angle may be greater than the end angle; turn 4 gives 148 and 364 % 360 = 4,
        // an arc that passes 0 degrees.
        vDXFAddArc(a, b, 0.0, 12.5 + i, (i * 37) % 360, (i * 91) % 360);
        vDXFAddText(a, b + 20.0, 0.0, 8.0, i * 7.5, i % 3, i % 4 == 2 ? 3 : i % 2,
                    i % 3 == 0 ? "Standard" : (i % 3 == 1 ? "romans.shx" : ""),
                    i % 5 == 0 ? "Line one\r\nline two" : (i % 5 == 1 ? "Caf\xE9 \x80 12\xB0" : "T12"));
        vDXFAddPolyLine(i % 2);
        // Between two and five vertices, and their z is negative zero for each k, so the sign of
        // zero enters the checksum.
        for (int k = 0; k < 2 + i % 4; k++)
            vDXFAddVertex(a + k * 10.0, b + (k % 2) * 7.5, k * -0.0);
        vDXFEndPolyLine();
    }
}

// FNV-1a.
uint32_t nBytesChecksum(const std::string& str)
{
    // Unsigned 32-bit arithmetic wraps round on overflow, and the checksum relies on it.
    uint32_t n = 2166136261u;
    // Read as unsigned, since a plain char may be negative: \xE9 would be widened to FFFFFFE9 and
    // would change the upper bits, depending on the platform's char.
    for (unsigned char ch : str)
        n = (n ^ ch) * 16777619u;
    return n;
}

} // namespace

// The sum shows that something changed but not where; SmallR12FileExactly and
// ObjectModeEntitiesExactly are the better places to look for the difference. A deliberate change
// to the output or to vWriteEveryKind needs new sums.
TEST_F(DxfExport, WholeFileOfEveryVersionStaysByteForByte)
{
    struct Case
    {
        int nVersion;
        uint32_t nChecksum;
    } aCases[] = {{0, 847367232u},  {1, 97842008u},   {2, 1900981018u},
                  {3, 1498484734u}, {4, 1005628751u}, {5, 3472144780u}};
    for (const Case& c : aCases)
    {
        vOpen(c.nVersion, "every.dxf");
        vWriteEveryKind();
        close();
        std::string strText = m_strBytes;
        const double dNow = dUniversalJulianNow();
        // The dates have to be replaced first, or the sum would differ in every run.
        vMaskDate(strText, "$TDUCREATE", dNow, 2.0 / 1440.0);
        vMaskDate(strText, "$TDCREATE", dNow, 15.0 / 24.0);
        EXPECT_EQ(c.nChecksum, nBytesChecksum(strText)) << "version " << c.nVersion << ", " << strText.size()
                                                        << " bytes";
    }
}

namespace {

// Entities that leave the most out of their stored form, and those that
// must say everything again: drawn while a polyline is open, after a text
// style was made between two entities, on layers switched inside and after
// the polyline, with reals of every kind and texts of any length.
void vDrawWhilePolylinesAreOpen()
{
    bDXFSetLayer("Walls", 3);
    vDXFAddText(0.0, 0.0, 0.0, 2.5, 0.0, 0, 0, "Standard", "before");
    vDXFAddPolyLine(0);
    vDXFAddVertex(1.0, 2.0, 0.0);
    vDXFAddLine(5.0, 5.0, 0.0, 6.0, 6.0, 0.0);
    // The layer changes while the polyline is open, so the polyline and the entities waiting
    // behind it belong to different layers. Each must keep the layer it was added on.
    bDXFSetLayer("Roof", 4);
    vDXFAddText(1.0, 1.0, 0.0, 2.5, 0.0, 1, 2, "isocp.shx", "in the polyline");
    vDXFAddArc(0.0, 0.0, 0.0, 4.0, 10.0, 20.0);
    bDXFSetLayer("Walls", 3);
    vDXFAddVertex(3.0, 4.0, 0.0);
    vDXFEndPolyLine();
    // Handle after the last vertex, the polyline's layer, the style of the
    // text before it: yet it follows the entities that waited.
    vDXFAddText(2.0, 2.0, 0.0, 2.5, 0.0, 0, 0, "Standard", "after it");
    // Gets no vertices and no end call; the next vDXFAddPolyLine has to finish it.
    vDXFAddPolyLine(1);
    vDXFAddCircle(9.0, 9.0, 0.0, 1.0);
    vDXFAddPolyLine(0); // the first never ended, the circle waited for it
    vDXFAddVertex(7.0, 7.0, 0.0);
    // The function returns with this polyline open and a line waiting behind it, so the close has
    // to bring out both.
    vDXFAddLine(0.0, 0.0, 0.0, 1.0, 1.0, 1.0);
}

void vDrawRealsOfEveryKind()
{
    // Values at the edges of what a float can hold: some fit exactly, such as 1.5 and 2 to the
    // power of -149, some lose digits, such as 0.1 and 16777217, which is 2 to the power of 24
    // plus 1, and some lie beyond its range. Infinity, not-a-number and both zeros are there as
    // well.
    const double adReals[] = {0.0,
                              -0.0,
                              1.5,
                              0.1,
                              std::ldexp(1.0, -149),
                              3.4028234663852886e38,
                              3.4028235e38,
                              -1e300,
                              1e-300,
                              16777217.0,
                              HUGE_VAL,
                              -HUGE_VAL,
                              std::nan("")};
    const int n = int(sizeof adReals / sizeof adReals[0]);
    bDXFSetLayer("Reals", 1);
    for (int i = 0; i < n; i++)
    {
        // The offsets 3 and 7 put each of the 13 values into each of the three roles. Turn 0 takes
        // 0.0, 0.1 and -1e300.
        const double a = adReals[i], b = adReals[(i + 3) % n], c = adReals[(i + 7) % n];
        vDXFAddLine(a, b, c, c, a, b);
        vDXFAddArc(b, c, a, a, b, c);
        vDXFAddCircle(c, b, a, b);
        vDXFAddText(a, c, b, c, a, 0, 0, "", "r");
        vDXFAddPolyLine(0);
        vDXFAddVertex(b, a, c);
        vDXFEndPolyLine();
    }
}

// Lengths of 0, 254, 255 and 300 and alignments from -300 to 300 lie on both sides of what one
// byte can hold, so a stored form that saves room for short texts is tried at its limits.
void vDrawTextsOfAnyLength()
{
    bDXFSetLayer("Texts", 2);
    const std::string strLong(300, 'x');
    vDXFAddText(0.0, 0.0, 0.0, 1.0, 0.0, -1, 300, "romans.shx", strLong.c_str());
    vDXFAddText(0.0, 1.0, 0.0, 1.0, 0.0, 254, 255, "romans.shx", "");
    // The temporary string lives until the end of the statement, so the writer can't keep the
    // pointer until the close.
    vDXFAddText(0.0, 2.0, 0.0, 1.0, 0.0, 256, -300, "romans.shx", std::string(254, 'y').c_str());
    vDXFAddText(0.0, 3.0, 0.0, 1.0, 0.0, 0, 0, "romans.shx", std::string(255, 'z').c_str());
}

} // namespace

// Pins the complete files of the three drawings above by checksum. The texts are run in version 3
// as well, where they are written as UTF-8.
TEST_F(DxfExport, EntitiesWrittenAtCloseAreTheEntitiesAsAdded)
{
    struct Case
    {
        const char* pszName;
        void (*pDraw)();
        int nVersion;
        uint32_t nChecksum;
    } aCases[] = {
        {"drawn while polylines are open", vDrawWhilePolylinesAreOpen, 1, 3706102535u},
        {"reals of every kind", vDrawRealsOfEveryKind, 1, 1773136266u},
        {"texts of any length", vDrawTextsOfAnyLength, 1, 1626244876u},
        {"texts of any length, UTF-8", vDrawTextsOfAnyLength, 3, 2125660522u},
    };
    for (const Case& c : aCases)
    {
        vOpen(c.nVersion, "stored.dxf");
        c.pDraw();
        close();
        std::string strText = m_strBytes;
        const double dNow = dUniversalJulianNow();
        vMaskDate(strText, "$TDUCREATE", dNow, 2.0 / 1440.0);
        vMaskDate(strText, "$TDCREATE", dNow, 15.0 / 24.0);
        EXPECT_EQ(c.nChecksum, nBytesChecksum(strText)) << c.pszName << ", " << strText.size() << " bytes";
    }
}

// Replaces the content of the temporary file while a drawing is open, so that the close reads
// records that don't hold together. It must report the cause by an exception, remove both files
// and leave the writer closed.
TEST_F(DxfExport, TemporaryFileChangedUnderTheWriterFailsTheCloseAndLeavesNoFile)
{
    struct Case
    {
        const char* pszName;
        // Built with an explicit length, because the last row contains zero bytes and would end at
        // the first of them if it were taken as a C string.
        std::string strBytes;
        int nCause;
    } aCases[] = {
        {"a record cut short", std::string("\x01", 1), CFileException::endOfFile},
        {"a kind of nothing", std::string("\x0F", 1), CFileException::invalidFile},
        {"a layer no item has", std::string("\x21\xEF\xBE\xAD\xDE", 5), CFileException::invalidFile},
        {"a text longer than the file", std::string("\x04\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF", 10),
         CFileException::invalidFile},
    };
    for (const Case& c : aCases)
    {
        vOpen(1, "changed.dxf");
        // The writer's temporary file, "dxf" and a number, beside the output.
        std::vector<std::string> names = folderNames();
        auto it = std::find_if(names.begin(), names.end(), [](const std::string& str) {
            // rfind from position 0 asks whether the name starts with dxf. The size is compared
            // first because size() - 4 would wrap round for a shorter name. The output,
            // changed.dxf, passes neither test of the name.
            return str.rfind("dxf", 0) == 0 && str.size() > 4 && str.substr(str.size() - 4) == ".TMP";
        });
        ASSERT_NE(names.end(), it) << c.pszName;
        m_folder.vWrite(it->c_str(), c.strBytes);
        // Stands for no exception at all, so a close that succeeds fails the comparison below.
        int nCause = -1;
        try
        {
            vDXFClose();
        }
        catch (CFileException* pException)
        {
            // Read before Delete, which frees the exception object.
            nCause = pException->m_cause;
            pException->Delete();
        }
        EXPECT_EQ(c.nCause, nCause) << c.pszName;
        EXPECT_EQ(std::vector<std::string>(), folderNames()) << c.pszName;
        // The exception must not leave the drawing open: drawing is refused, and the next turn can
        // open the same name again.
        EXPECT_EQ(0, vDXFAddLine(0.0, 0.0, 0.0, 1.0, 1.0, 0.0)) << c.pszName << ": the writer is closed";
    }
}
