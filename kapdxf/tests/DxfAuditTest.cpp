// One drawing that uses every DXF function, written in each version and read
// back by an independent reader (ezdxf, through dxf_audit.py), which must
// find nothing to repair or complain about.
#include "DxfTestSupport.h"
#include "ProfileTestSupport.h"

#include "kapdxf/DxfExports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace kvdxftest;

// What the program's drawing device sends, with the awkward parts on top:
// names to clean, line types under one name with different patterns, a solid
// line type under another name, arcs through zero, texts in several styles
// with letters outside ASCII, polylines open and closed, a vertex with no
// polyline and a polyline its caller never ended.
void vDrawScript()
{
    const double adDashed[] = {1.0, -0.5};
    const double adDashed2[] = {2.0, -1.0};
    const double adDashDot[] = {1.0, -0.25, 0.0, -0.25};
    const double adDashDotDot[] = {1.0, -0.25, 0.0, -0.25, 0.0, -0.25};
    const double adDot[] = {0.0, -0.2};

    vDXFSetExtents(-100.0, -50.0, 1200.0, 800.0);
    vDXFSetDefaultLineType("CONTINUOUS", nullptr, 0);
    DXFHEADERVALUE units = {};
    units.nType = 1;
    units.nGroupCode = 70;
    units.nValue = 4;
    EXPECT_EQ(1, bDXFSetHeaderVariable("$INSUNITS", &units, 1));

    // A vertex before any polyline is refused.
    EXPECT_EQ(0, vDXFAddVertex(5.0, 5.0, 0.0));
    // Drawn before any layer was named.
    vDXFAddLine(-1.0, -1.0, 0.0, 1.0, 1.0, 0.0);

    EXPECT_EQ(1, bDXFSetLayer("Walls", 3));
    vDXFSetLineType("CONTINUOUS", nullptr, 0);
    for (int i = 0; i < 20; i++)
        vDXFAddLine(i * 10.0, 0.0, 0.0, i * 10.0 + 5.0, 100.0, 0.0);
    vDXFSetLineType("DASHED", adDashed, 2);
    vDXFAddLine(0.0, 0.0, 0.0, 1000.0, 0.0, 0.0);
    vDXFSetLineType("DASHED", adDashed2, 2);
    vDXFAddLine(0.0, 10.0, 0.0, 1000.0, 10.0, 0.0);
    vDXFSetLineType("SOLID", nullptr, 0);
    vDXFAddCircle(500.0, 500.0, 0.0, 25.0);

    EXPECT_EQ(1, bDXFSetLayer("Roof planes.old/1 & 2", 5));
    vDXFSetLineType("DASHDOT", adDashDot, 4);
    vDXFAddArc(100.0, 100.0, 0.0, 50.0, 350.0, 10.0);
    vDXFAddArc(100.0, 100.0, 0.0, 50.0, 10.0, 350.0);
    vDXFSetLineType("DASHDOTDOT", adDashDotDot, 6);
    vDXFAddArc(300.0, 100.0, 0.0, 20.0, 0.0, 180.0);
    vDXFSetLayerLineType("DOT", adDot, 2);
    vDXFAddCircle(300.0, 300.0, 0.0, 5.0);

    EXPECT_EQ(1, bDXFSetLayer("A layer name that is much longer than thirty-two characters", 1));
    vDXFSetLineType("DASHED", adDashed, 2);
    vDXFAddLine(0.0, 20.0, 0.0, 50.0, 20.0, 0.0);

    EXPECT_EQ(1, bDXFSetLayer("Texts", 7));
    vDXFSetLineType("CONTINUOUS", nullptr, 0);
    vDXFAddText(10.0, 700.0, 0.0, 2.5, 0.0, 0, 0, "Arial", "Ma\xdf" "e 3\xb0 \xe4\xf6\xfc \x80");
    vDXFAddText(10.0, 710.0, 0.0, 2.5, 90.0, 1, 1, "arial", "centred");
    vDXFAddText(10.0, 720.0, 0.0, 2.5, 0.0, 2, 3, "Standard", "right, top");
    vDXFAddText(10.0, 730.0, 0.0, 2.5, 0.0, 0, 0, "Times New Roman", "two\r\nlines");

    EXPECT_EQ(1, bDXFSetLayer("Trusses", 2));
    vDXFAddPolyLine(1);
    vDXFAddVertex(0.0, 0.0, 0.0);
    vDXFAddVertex(100.0, 0.0, 0.0);
    // Something else drawn while the polyline is open.
    vDXFAddLine(0.0, 0.0, 0.0, 0.0, 50.0, 0.0);
    vDXFAddVertex(50.0, 80.0, 0.0);
    vDXFEndPolyLine();
    vDXFAddPolyLine(0);
    vDXFAddVertex(200.0, 0.0, 0.0);
    vDXFAddVertex(300.0, 50.0, 0.0);
    // Left open: the next polyline starts without an end.
    vDXFAddPolyLine(0);
    vDXFAddVertex(400.0, 0.0, 0.0);
    vDXFAddVertex(450.0, 60.0, 0.0);
    vDXFEndPolyLine();
    // An end with nothing open.
    vDXFEndPolyLine();

    // A layer named but never drawn on.
    EXPECT_EQ(1, bDXFSetLayer("Unused", 4));
}

std::string strReadHost(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DxfAudit, ScriptedDrawingPassesTheReaderInEveryVersion)
{
    const char* pszSource = std::getenv("KV_SOURCE_DIR");
    ASSERT_NE(nullptr, pszSource) << "KV_SOURCE_DIR names the source folder";
    kvproftest::CTempFolder folder;

    std::string strFiles;
    for (int nVersion = 0; nVersion < 6; nVersion++)
    {
        std::string strName = "script_v" + std::to_string(nVersion) + ".dxf";
        ASSERT_EQ(1, bDXFOpen(folder.strPath(strName.c_str()), nVersion));
        vDrawScript();
        vDXFClose();
        strFiles += " '" + folder.strHostPath(strName.c_str()) + "'";

        std::string strBytes = folder.strRead(strName.c_str());
        // Versions from 2007 on are UTF-8; before that the code page.
        if (nVersion >= 3)
            EXPECT_NE(std::string::npos, strBytes.find("Ma\xc3\x9f" "e 3\xc2\xb0 \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac"));
        else
            EXPECT_NE(std::string::npos, strBytes.find("Ma\xdf" "e 3\xb0 \xe4\xf6\xfc \x80"));
        EXPECT_EQ("ANSI_1252", headerValue(groupsOf(strBytes), "$DWGCODEPAGE", 3));
    }

    std::string strReport = folder.strHostPath("audit.txt");
    std::string strCommand = std::string("/usr/bin/python3 '") + pszSource + "/kapdxf/tests/dxf_audit.py'" +
                             strFiles + " > '" + strReport + "' 2>&1";
    int nResult = std::system(strCommand.c_str());
    EXPECT_EQ(0, nResult) << strReadHost(strReport);
    EXPECT_EQ("", strReadHost(strReport));
}

} // namespace
