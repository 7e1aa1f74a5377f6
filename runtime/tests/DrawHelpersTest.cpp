#include <gtest/gtest.h>

#include <cstring>

#include "core/GRect.h"
#include "runtime/DrawHelpers.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxDCGdi.h"
#include "views/RViewTransform.h"

TEST(DrawHelpers, LineWidthsAndScriptCodes)
{
    struct Case { short nClass; short nMode; int nWidth; };
    const Case aCases[] = {{1, 0, 1}, {2, 2, 3}, {2, 1, 5}, {2, 0, 5}, {3, 1, 1}, {3, 0, 33}, {3, 2, 33},
                           {4, 2, 2}, {4, 1, 3}, {5, 2, 5}, {5, 0, 8}, {6, 0, 0}, {0, 0, 0}};
    for (const Case& c : aCases)
        EXPECT_EQ(iGetLineWidth(c.nClass, c.nMode), c.nWidth) << c.nClass << "/" << c.nMode;
    const int aScript[] = {1, 1, 3, 1, 2, 4, 1};
    for (int nClass = 0; nClass <= 6; ++nClass)
        EXPECT_EQ(nLineWidthToScript(nClass), aScript[nClass]) << nClass;
}

TEST(DrawHelpers, LengthsBetweenWorldAndDevice)
{
    CRViewTransform transform;
    transform.dScaleX = 0.1;
    transform.ptOrigin = CGPoint(500, 300);
    transform.ptOffset.x = 17;
    transform.ptOffset.y = 4;
    EXPECT_NEAR(dDeviceToWorldLength(-40, transform), 400.0, 1e-9);
    EXPECT_NEAR(dDeviceToWorldLength(40, transform), 400.0, 1e-9);
    EXPECT_EQ(nWorldToDeviceLen(400.0, transform), 40);
    EXPECT_EQ(nWorldToDeviceLen(-400.0, transform), 40);
    transform.dScaleY = 10.0 / 50.0;
    EXPECT_NEAR(dWorldToPaper(2.0, transform), 100.0, 1e-9);
}

TEST(DrawHelpers, TextsAndExtents)
{
    EXPECT_STREQ(strGetFontName(0), "Arial");
    EXPECT_STREQ(strGetFontName(7), "Arial");
    EXPECT_STREQ(strGetFontName(1), "Times New Roman");
    EXPECT_STREQ(strGetFontName(5), "Wingdings 2");
    EXPECT_STREQ(strFormatDecimals(3.14159, 2), "3.14");
    EXPECT_STREQ(strFormatDecimals(3.14159, -1), "3.141590");
    EXPECT_STREQ(strFormatDecimals(2.5, 0), "2");

    CGRect rc;
    vSetDefaultExtent(rc);
    EXPECT_EQ(rc.left, -20000.0);
    EXPECT_EQ(rc.top, 20000.0);

    CGPoint ea, eb;
    vGetDimExtensionPnts(CGPoint(1, 1, 5), CGPoint(1, 1, 6), 3.0, ea, eb);
    EXPECT_NEAR(ea.x, -2.0, 1e-9);
    EXPECT_NEAR(eb.x, 4.0, 1e-9);
    EXPECT_EQ(ea.z, 5.0);
    EXPECT_EQ(eb.z, 6.0);
    vGetDimExtensionPnts(CGPoint(0, 0), CGPoint(0, 10), 2.0, ea, eb);
    EXPECT_NEAR(ea.y, -2.0, 1e-9);
    EXPECT_NEAR(eb.y, 12.0, 1e-9);
}

TEST(DrawHelpers, FontsFollowTheViewAndTheFaceTables)
{
    CRViewTransform transform;
    transform.dScaleX = 0.001;
    transform.dAngle = 30.0;
    CFont font;
    vCreateDrawFont(nullptr, transform, 100.0, 10.0, 1, 1, 1, "   ", font);
    LOGFONT lf = {};
    ASSERT_NE(font.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, 1);
    EXPECT_EQ(lf.lfEscapement, -400);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfPitchAndFamily, 0x12);

    struct Case { int nFace; const char* pszFace; BYTE nPitch; };
    const Case aCases[] = {{0, "My Face", 0x12}, {4, "Courier New", 0x32}, {7, "", 0x02}};
    for (const Case& c : aCases)
    {
        LOGFONT lfPrint = {};
        lfPrint.lfPitchAndFamily = 0x02;
        vSetPrintFontFace(lfPrint, c.nFace, "My Face");
        EXPECT_STREQ(lfPrint.lfFaceName, c.pszFace) << c.nFace;
        EXPECT_EQ(lfPrint.lfPitchAndFamily, c.nPitch) << c.nFace;
    }
}

// A text's font is asked for the face it names without the leading white
// space a trimmed copy of the name would lose, Arial for a name of blanks,
// and a face of the index table describes as its name does.
TEST(DrawHelpers, ADrawFontTakesTheFaceNamedWithoutItsLeadingBlanks)
{
    CRViewTransform transform;
    transform.dScaleX = 0.25;
    const CString aFaces[] = {"Times New Roman", "  Courier New", "\t\n\v\f\rSymbol", "   ", "",
                              "Face  With Blanks  ", " \xA0Wide", CString('x', 40), CString("  \0Hidden", 9),
                              CString(" Ab\0Cd", 6)};
    for (const CString& strFace : aFaces)
    {
        CString strTrimmed = strFace;
        strTrimmed.TrimLeft();
        char szExpected[LF_FACESIZE] = {};
        const char* pszExpected = strTrimmed.IsEmpty() ? "Arial" : strTrimmed.GetString();
        for (size_t i = 0; i + 1 < sizeof(szExpected) && pszExpected[i] != '\0'; ++i)
            szExpected[i] = pszExpected[i];
        LOGFONT lf;
        vDescribeDrawFont(transform, 80.0, 15.0, 0, 0, 0, strFace, lf);
        EXPECT_STREQ(lf.lfFaceName, szExpected) << "[" << strFace.GetString() << "]";
        EXPECT_EQ(lf.lfHeight, 20) << "[" << strFace.GetString() << "]";
    }
    for (int nIndex = 0; nIndex <= 6; ++nIndex)
    {
        CFont byIndex, byName;
        vCreateDrawFontByIndex(nullptr, transform, 120.0, -30.0, 1, 2, nIndex, byIndex);
        vCreateDrawFont(nullptr, transform, 120.0, -30.0, 1, 2, 0, strGetFontName(nIndex), byName);
        LOGFONT a = {}, b = {};
        ASSERT_NE(byIndex.GetLogFont(&a), 0) << nIndex;
        ASSERT_NE(byName.GetLogFont(&b), 0) << nIndex;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof(LOGFONT)), 0) << nIndex;
    }
}
