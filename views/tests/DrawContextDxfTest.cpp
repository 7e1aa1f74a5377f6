// What the drawing context hands the DXF writer: layer colours from the two
// DXF settings files, nothing for the invisible pen, texts dropped outside
// the clip rectangle only while clipping is on, coordinates in single
// precision; line types are declared for the entities or the layer.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapDoc.h"
#include "kapdxf/DxfExports.h"
#include "platform/win32/WinPath.h"
#include "views/KapView.h"
#include "views/RDC.h"
#include "views/RDrawContext.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The file as its group code and value pairs, blanks and line ends trimmed.
Pairs aGroupPairs(const std::string& strBytes)
{
    // The text is cut at line feeds first and the lines are paired afterwards, so a CR before the
    // feed and the blanks that pad a group code are gone before codes are compared: "
    // 0\r\nLINE\r\n" gives the pair ("0", "LINE").
    std::vector<std::string> aLines;
    size_t nAt = 0;
    while (nAt <= strBytes.size())
    {
        // The last line may lack a line feed. Taking the end of the bytes instead sets nAt to size
        // + 1 below, which ends the loop; leaving npos in nEnd would wrap nAt to 0 and start over
        // without end.
        size_t nEnd = strBytes.find('\n', nAt);
        if (nEnd == std::string::npos)
            nEnd = strBytes.size();
        std::string str = strBytes.substr(nAt, nEnd - nAt);
        while (!str.empty() && (str.back() == '\r' || str.back() == ' '))
            str.pop_back();
        const size_t nStart = str.find_first_not_of(' ');
        aLines.push_back(nStart == std::string::npos ? std::string() : str.substr(nStart));
        nAt = nEnd + 1;
    }
    Pairs aPairs;
    // Codes and values alternate, so the step is two. Bytes that end in a line feed leave one
    // empty line at the end; with an even number of real lines it has no partner and the bound i +
    // 1 drops it.
    for (size_t i = 0; i + 1 < aLines.size(); i += 2)
        aPairs.emplace_back(aLines[i], aLines[i + 1]);
    return aPairs;
}

// The value of a group code inside the first record of the kind whose name
// (group 2) is the given one; empty when there is none.
std::string strRecordValue(const Pairs& aPairs, const char* pszKind, const char* pszName, const char* pszCode)
{
    // A record runs from its group 0 pair to the next group 0 pair, whatever follows. If a code is
    // repeated within the record, its last value counts.
    for (size_t i = 0; i < aPairs.size(); ++i)
    {
        if (aPairs[i].first != "0" || aPairs[i].second != pszKind)
            continue;
        std::string strName, strValue;
        for (size_t k = i + 1; k < aPairs.size() && aPairs[k].first != "0"; ++k)
        {
            if (aPairs[k].first == "2")
                strName = aPairs[k].second;
            if (aPairs[k].first == pszCode)
                strValue = aPairs[k].second;
        }
        // The name is compared after the whole record is read, because group 2 may stand behind
        // the wanted code. A record of the right kind with another name is passed over and the
        // search goes on. An empty result therefore means either no such record or a record
        // without that code.
        if (strName == pszName)
            return strValue;
    }
    return std::string();
}

// Counts the records of one kind in the whole file. It tests the code as well as the value, so a
// layer or a text that happens to be called "LINE" is not counted.
int nEntities(const Pairs& aPairs, const char* pszKind)
{
    int n = 0;
    for (const auto& pair : aPairs)
        n += pair.first == "0" && pair.second == pszKind ? 1 : 0;
    return n;
}

// Fixture for exporting through the real DXF writer and reading the file back as group pairs. A
// test sets the layer name in m_doc, passes its drawing calls to strExport and searches the pairs
// it gets.
class DrawContextDxf : public RuntimeProfileTest
{
protected:
    void SetUp() override
    {
        RuntimeProfileTest::SetUp();
        vUseResourceLibrary();
        // The System entry maps to the folder c/sys of the test drive. The layer colour test puts
        // DXF.INI and DXF2.INI there, so the entry has to exist before the first export.
        WriteHostFile(DrivePath("c/settings/KapViewerSetup.ini"), "[Directories]\r\nSystem=c:\\sys\r\n");
        // With a scale of 1 the world coordinates in the tests stay plain numbers that can be
        // compared directly with those in the file.
        m_view.transform.dScaleX = 1.0;
        m_view.transform.dScaleY = 1.0;
    }

    // Draws through a DXF context clipped to (0,0)-(100,100) and gives back
    // the written file.
    std::string strExport(const std::function<void(CRDrawContext&)>& draw)
    {
        // The order matters: open the writer, make the context, draw, destroy the context, close
        // the writer, read the file. The document stays forced from before the opening until after
        // the closing, so the export works with m_doc and its layer name throughout.
        const std::filesystem::path path = DrivePath("c/out/drawing.dxf");
        std::filesystem::create_directories(path.parent_path());
        // Several exports in one test use the same path. A failed opening does not stop the
        // function, so the old file is removed first; otherwise the drawing of the case before
        // could be read as this one's.
        std::filesystem::remove(path);
        CForcedDocScope forced(&m_doc);
        EXPECT_EQ(1, bDXFOpen(KvToProgramPath(path.c_str()).c_str(), 0));
        {
            // The context takes over the CRDC made here, which wraps no device. The inner braces
            // end the context's life before vDXFClose, while the writer is still open.
            CRDrawContext dc(new CRDC(nullptr), &m_view, CRDrawContext::OUTPUT_DXF);
            // The arguments are left, top, right, bottom with y upwards, so the top is 100 and the
            // bottom 0.
            dc.vSetClipRect(CGRect(0, 100, 100, 0));
            draw(dc);
        }
        vDXFClose();
        return ReadHostFile(path);
    }

    // The layer name is read from this document during an export, so a test sets m_strDxfLayer
    // before it calls strExport.
    CKapDoc m_doc;
    CKapView m_view;
};

// The cases fix the order of the colour lookup: the layer's name in DXF2.INI, its name in DXF.INI,
// All in DXF2.INI, All in DXF.INI, and 7 if none is there. In the second case Line=1 of the first
// file wins over All=5 of the second; for the layer Text, which neither file names, the same two
// files give 5.
TEST_F(DrawContextDxf, LayerColoursComeByNameBeforeAllAndTheSecondFileBeforeTheFirst)
{
    struct Case
    {
        const char* pszName;
        const char* pszDxfIni;
        const char* pszDxf2Ini;
        const char* pszLayer;
        const char* pszColour;
    } aCases[] = {
        {"no colour keys anywhere", nullptr, nullptr, "Line", "7"},
        {"the first file's name", "[Colour]\r\nAll=3\r\nLine=1\r\n", "[Colour]\r\nAll=5\r\n", "Line", "1"},
        {"the second file's All before the first file's", "[Colour]\r\nAll=3\r\nLine=1\r\n", "[Colour]\r\nAll=5\r\n",
         "Text", "5"},
        {"the first file's All", "[Colour]\r\nAll=3\r\n", nullptr, "Text", "3"},
        {"the second file's name before the first file's", "[Colour]\r\nLine=1\r\n", "[Colour]\r\nLine=2\r\n", "Line",
         "2"},
    };
    for (const Case& c : aCases)
    {
        // Both files go before each case, so a null pointer really means that the file is absent
        // and no key of the previous case is left to answer.
        std::filesystem::remove(DrivePath("c/sys/DXF.INI"));
        std::filesystem::remove(DrivePath("c/sys/DXF2.INI"));
        if (c.pszDxfIni != nullptr)
            WriteHostFile(DrivePath("c/sys/DXF.INI"), c.pszDxfIni);
        if (c.pszDxf2Ini != nullptr)
            WriteHostFile(DrivePath("c/sys/DXF2.INI"), c.pszDxf2Ini);
        m_doc.m_strDxfLayer = c.pszLayer;
        const Pairs aPairs = aGroupPairs(strExport([](CRDrawContext& dc) {
            // Polygons reach the DXF writer only while snaps are collected; without this switch
            // the file would hold no polyline on the layer.
            dc.bSetCollectSnap(true);
            const CGPoint aPnts[] = {CGPoint(10, 10), CGPoint(60, 10), CGPoint(60, 40)};
            dc.vPolyline(aPnts, 3);
        }));
        EXPECT_EQ(strRecordValue(aPairs, "LAYER", c.pszLayer, "62"), c.pszColour) << c.pszName;
    }
}

// The line lies inside the clip rectangle in each case, so its count depends on the pen alone. The
// text at x = 150 is 50 units beyond the right edge and shows the effect of clipping.
TEST_F(DrawContextDxf, WhatReachesTheWriterFollowsThePenAndTheClipping)
{
    struct Case
    {
        const char* pszName;
        bool bInvisiblePen;
        bool bClipping;
        CGPoint ptText;
        int nLines, nTexts;
    } aCases[] = {
        {"visible pen, inside", false, true, CGPoint(50, 50), 1, 1},
        {"invisible pen writes nothing", true, true, CGPoint(50, 50), 0, 0},
        {"a text outside is dropped while clipping", false, true, CGPoint(150, 50), 1, 0},
        {"a text outside is kept without clipping", false, false, CGPoint(150, 50), 1, 1},
    };
    m_doc.m_strDxfLayer = "Text";
    for (const Case& c : aCases)
    {
        const Pairs aPairs = aGroupPairs(strExport([&c](CRDrawContext& dc) {
            // Invisibility is told by a special pen width, not by PS_NULL: the style stays
            // PS_SOLID in both cases.
            CPen pen(PS_SOLID, c.bInvisiblePen ? INVISIBLE_PEN_WIDTH : 1, RGB(0, 0, 0));
            dc.pSelectPen(&pen);
            dc.vSetClipping(c.bClipping);
            dc.vLine(CGPoint(10, 10), CGPoint(90, 10));
            dc.vText(c.ptText, 3.0, 0.0, "Ridge", -1);
        }));
        EXPECT_EQ(nEntities(aPairs, "LINE"), c.nLines) << c.pszName;
        EXPECT_EQ(nEntities(aPairs, "TEXT"), c.nTexts) << c.pszName;
    }
}

// Angles run counter-clockwise from the positive x axis. For the radius 60 round (50,50) each side
// is 50 away, so the right side is crossed at acos(50/60) = 33.557 degrees and the top at 90 -
// 33.557 = 56.443. Between the two the circle is inside; the other three arcs follow by quarter
// turns. A circle that needs no cutting stays one CIRCLE.
TEST_F(DrawContextDxf, ACircleCrossingTheClipRectangleLeavesOnlyItsVisibleArcsInOrder)
{
    struct Case
    {
        const char* pszName;
        CGPoint ptCentre;
        double dRadius;
        std::vector<std::pair<double, double>> aArcs; // start and end angle, degrees
        int nCircles;
    } aCases[] = {
        {"wholly inside", CGPoint(50, 50), 20, {}, 1},
        {"wholly outside", CGPoint(300, 50), 20, {}, 0},
        {"the left half beside the right edge", CGPoint(100, 50), 30, {{90, 270}}, 0},
        {"a quarter in the top right corner", CGPoint(100, 100), 30, {{180, 270}}, 0},
        // Eight crossings, one on each side of every corner: four arcs.
        {"round all four sides", CGPoint(50, 50), 60, {{33.557, 56.443}, {123.557, 146.443}, {213.557, 236.443},
                                                        {303.557, 326.443}}, 0},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const Pairs aPairs = aGroupPairs(strExport([&c](CRDrawContext& dc) {
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            dc.pSelectPen(&pen);
            dc.vSetClipping(true);
            dc.vCircle(c.ptCentre, c.dRadius, false);
        }));
        EXPECT_EQ(nEntities(aPairs, "CIRCLE"), c.nCircles);
        std::vector<std::pair<double, double>> aArcs;
        for (size_t i = 0; i < aPairs.size(); ++i)
            if (aPairs[i].first == "0" && aPairs[i].second == "ARC")
            {
                // The value -1 marks an angle that the record did not give. None of the expected
                // angles is near it, so an ARC lacking group 50 or 51 fails the comparison.
                double dFrom = -1, dTo = -1;
                for (size_t k = i + 1; k < aPairs.size() && aPairs[k].first != "0"; ++k)
                {
                    if (aPairs[k].first == "50")
                        dFrom = std::stod(aPairs[k].second);
                    if (aPairs[k].first == "51")
                        dTo = std::stod(aPairs[k].second);
                }
                aArcs.emplace_back(dFrom, dTo);
            }
        // The counts must agree before the loop below uses one index for both lists.
        ASSERT_EQ(aArcs.size(), c.aArcs.size());
        // Sorting by start angle lines the arcs up with the expected list, whichever arc was
        // written first.
        std::sort(aArcs.begin(), aArcs.end());
        for (size_t i = 0; i < aArcs.size(); ++i)
        {
            EXPECT_NEAR(aArcs[i].first, c.aArcs[i].first, 0.01) << i;
            EXPECT_NEAR(aArcs[i].second, c.aArcs[i].second, 0.01) << i;
        }
    }
}

// The three lengths given are dash 10, gap 5 and dot 2. In an LTYPE record a positive group 49 is
// drawn and a negative one is a gap, so type 2 must give 10, -5, 2, -5. Types 1, 4 and 5 share the
// elements 10, -5 and differ in name.
TEST_F(DrawContextDxf, ALineTypeIsDeclaredForTheEntitiesOrForTheLayerWithItsPattern)
{
    struct Case
    {
        const char* pszName;
        int nType;
        bool bEntity;
        const char* pszLineType;
        std::vector<double> aPattern;
    } aCases[] = {
        {"dashed for the entities", 1, true, "DASHED", {10, -5}},
        {"dash-dot for the layer", 2, false, "DASHDOT", {10, -5, 2, -5}},
        {"dash-dot-dot", 3, true, "DASHDOTDOT", {10, -5, 2, -5, 2, -5}},
        {"dot", 4, true, "DOT", {10, -5}},
        {"small dot", 5, false, "SMALLDOT", {10, -5}},
    };
    m_doc.m_strDxfLayer = "Line";
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        const Pairs aPairs = aGroupPairs(strExport([&](CRDrawContext& dc) {
            CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
            dc.pSelectPen(&pen);
            dc.vSetClipping(false);
            // The last argument decides where the type is declared: true puts it on the entities
            // drawn afterwards, false on the layer. It has to come before the line it is meant
            // for.
            dc.iSetLineType(c.nType, 10, 5, 2, c.bEntity);
            dc.vLine(CGPoint(10, 10), CGPoint(90, 10));
        }));
        // The table entry of the line type with its elements.
        std::vector<double> aElements;
        for (size_t i = 0; i < aPairs.size(); ++i)
        {
            if (aPairs[i].first != "0" || aPairs[i].second != "LTYPE")
                continue;
            // The name and the elements are gathered per record and taken over only if the name
            // fits, since the table may hold other line types with elements of their own.
            std::string strName;
            std::vector<double> aThese;
            for (size_t k = i + 1; k < aPairs.size() && aPairs[k].first != "0"; ++k)
            {
                if (aPairs[k].first == "2")
                    strName = aPairs[k].second;
                if (aPairs[k].first == "49")
                    aThese.push_back(std::stod(aPairs[k].second));
            }
            if (strName == c.pszLineType)
                aElements = aThese;
        }
        EXPECT_EQ(aElements, c.aPattern);
        // The line's own line type, else its layer's (a reader's BYLAYER).
        std::string strOfLine, strLineLayer;
        for (size_t i = 0; i < aPairs.size(); ++i)
            if (aPairs[i].first == "0" && aPairs[i].second == "LINE")
                for (size_t k = i + 1; k < aPairs.size() && aPairs[k].first != "0"; ++k)
                {
                    if (aPairs[k].first == "6")
                        strOfLine = aPairs[k].second;
                    if (aPairs[k].first == "8")
                        strLineLayer = aPairs[k].second;
                }
        // An entity without group 6, or with BYLAYER there, takes the line type of the layer named
        // in its group 8. Resolving it here lets the same expectation serve both ways of
        // declaring.
        if (strOfLine.empty() || strOfLine == "BYLAYER")
            strOfLine = strRecordValue(aPairs, "LAYER", strLineLayer.c_str(), "6");
        EXPECT_EQ(strOfLine, c.pszLineType);
        // Declared for the entities, it leaves the layer's own line type.
        EXPECT_EQ(strRecordValue(aPairs, "LAYER", "Line", "6") == c.pszLineType, !c.bEntity);
    }
    // With the invisible pen nothing is declared.
    const Pairs aPairs = aGroupPairs(strExport([&](CRDrawContext& dc) {
        // Nothing is drawn in this export, so an LTYPE record could come only from the declaration
        // itself.
        CPen pen(PS_SOLID, INVISIBLE_PEN_WIDTH, RGB(0, 0, 0));
        dc.pSelectPen(&pen);
        dc.iSetLineType(1, 10, 5, 2, true);
    }));
    // Asking the record for its own name turns the lookup into a test of existence: a record
    // called DASHED would give back "DASHED".
    EXPECT_TRUE(strRecordValue(aPairs, "LTYPE", "DASHED", "2").empty());
}

// Between 2^20 and 2^21 neighbouring single precision values lie 0.125 apart. 1234567.891 falls
// between .875 and 1234568.0 and is nearer to .875, so the file must show 1234567.875.
TEST_F(DrawContextDxf, CoordinatesReachTheWriterInSinglePrecision)
{
    const Pairs aPairs = aGroupPairs(strExport([](CRDrawContext& dc) {
        // The line lies more than a million units beyond the clip rectangle and would be dropped
        // with clipping on.
        dc.vSetClipping(false);
        dc.vLine(CGPoint(1234567.891, 10), CGPoint(1234600.0, 10));
    }));
    std::string strX;
    for (size_t i = 0; i < aPairs.size(); ++i)
        if (aPairs[i].first == "0" && aPairs[i].second == "LINE")
            for (size_t k = i + 1; k < aPairs.size() && aPairs[k].first != "0"; ++k)
                if (aPairs[k].first == "10")
                    strX = aPairs[k].second;
    // std::stod throws on an empty string, so a missing LINE record has to stop the test here.
    ASSERT_FALSE(strX.empty());
    EXPECT_DOUBLE_EQ(std::stod(strX), 1234567.875);
}
} // namespace
