// The project preview: pictures and design code read from the head of
// project files made here, folders standing for their project, viewer
// packages, empty and unreadable files, and the fitting of the pictures.
#include "runtime/tests/DriverTestSupport.h"

#include <vector>

#include "app/ProjectFileHead.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxDC.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "project/ROpenPreview.h"

namespace {

// A black rectangle of the given size.
HENHMETAFILE Picture(int nWidth, int nHeight)
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    CDC* pDC = CDC::FromHandle(hdc);
    CBrush brush(RGB(0, 0, 0));
    CBrush* pOld = pDC->SelectObject(&brush);
    pDC->Rectangle(0, 0, nWidth, nHeight);
    pDC->SelectObject(pOld);
    return CloseEnhMetaFile(hdc);
}

class OpenPreviewTest : public RuntimeDriverTest
{
protected:
    // A project file of the format with the design code and, from format
    // 222 on, pictures of the given widths (0: none).
    void Project(const char* pszPath, short nFormat, short nDesignCode, int nPlanWidth = 40, int nSecondWidth = 20,
                 int nHeight = 10)
    {
        CRProjectFileHead head;
        head.m_eDesignCode = nDesignCode;
        head.m_asJobTexts[0] = "Job";
        if (nPlanWidth > 0)
            head.vSetPreview(0, Picture(nPlanWidth, nHeight));
        if (nSecondWidth > 0)
            head.vSetPreview(1, Picture(nSecondWidth, nHeight));
        CFile file;
        ASSERT_TRUE(file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) << pszPath;
        CArchive ar(&file, CArchive::store);
        head.vWrite(ar, nFormat, 1, "25.231.0 -");
        ar << short(-1);  // what the settings section would go on with
        ar.Close();
        file.Close();
    }
    static int Width(HENHMETAFILE h)
    {
        ENHMETAHEADER header {};
        GetEnhMetaFileHeader(h, sizeof(header), &header);
        return int(header.rclBounds.right - header.rclBounds.left);
    }
};

TEST_F(OpenPreviewTest, PicturesAndDesignCodeOfAProjectFile)
{
    std::filesystem::create_directories(DrivePath("d/jobs"));
    Project("D:\\jobs\\house.kqp", 589, 4, 40, 20);
    CROpenPreview preview;
    preview.vSetFile("D:\\jobs\\house.kqp");
    ASSERT_NE(preview.hGetPicture(0), nullptr);
    ASSERT_NE(preview.hGetPicture(1), nullptr);
    EXPECT_GT(Width(preview.hGetPicture(0)), Width(preview.hGetPicture(1)));
    EXPECT_EQ(preview.nGetDesignCode(), 4);

    // A viewer package keeps the pictures on show, without a design code.
    preview.vSetFile("D:\\jobs\\house.KQV");
    EXPECT_NE(preview.hGetPicture(0), nullptr);
    EXPECT_EQ(preview.nGetDesignCode(), 0);

    preview.vSetFile("");
    EXPECT_EQ(preview.hGetPicture(0), nullptr);
    EXPECT_EQ(preview.hGetPicture(1), nullptr);

    WriteHostFile(DrivePath("d/jobs/empty.kqp"), "");
    preview.vSetFile("D:\\jobs\\house.kqp");
    preview.vSetFile("D:\\jobs\\empty.kqp");
    EXPECT_EQ(preview.hGetPicture(0), nullptr);
    EXPECT_EQ(preview.nGetDesignCode(), 0);
}

TEST_F(OpenPreviewTest, OlderFormatsStoreWhatTheirFormatHad)
{
    struct Case
    {
        const char* pszName;
        short nFormat;
        bool bPlan, bSecond;
    };
    const Case cases[] = {
        {"design code before the pictures existed", 120, false, false},
        {"plan picture only", 300, true, false},
        {"both pictures, no job texts", 400, true, true},
        {"both pictures and the viewer flag", 425, true, true},
        {"format 588 read as 584", 588, true, true},
    };
    std::filesystem::create_directories(DrivePath("d/old"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Before 125 the file carries the design code where the pictures go later.
        if (c.nFormat < 125) {
            CFile file;
            ASSERT_TRUE(file.Open("D:\\old\\p.kqp", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
            CArchive ar(&file, CArchive::store);
            BYTE abHeader[CRProjectFileHead::nHeaderSize];
            CRProjectFileHead::vMakeHeader("120 Roof version 5.0 -", abHeader);
            ar.Write(abHeader, sizeof(abHeader));
            ar << c.nFormat << short(3);
            ar.Close();
        } else
            Project("D:\\old\\p.kqp", c.nFormat, 3);
        CROpenPreview preview;
        preview.vSetFile("D:\\old\\p.kqp");
        EXPECT_EQ(preview.hGetPicture(0) != nullptr, c.bPlan);
        EXPECT_EQ(preview.hGetPicture(1) != nullptr, c.bSecond);
        EXPECT_EQ(preview.nGetDesignCode(), c.nFormat < 125 || c.nFormat >= 183 ? 3 : 0);
    }
}

TEST_F(OpenPreviewTest, UnreadableFormatsAreToldAndShowNothing)
{
    std::filesystem::create_directories(DrivePath("d/old"));
    CFile file;
    ASSERT_TRUE(file.Open("D:\\old\\ancient.kqp", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    {
        CArchive ar(&file, CArchive::store);
        BYTE abHeader[CRProjectFileHead::nHeaderSize] = {};
        ar.Write(abHeader, sizeof(abHeader));
        ar << short(100) << short(3);
        ar.Close();
    }
    file.Close();
    Project("D:\\old\\future.kqp", 590, 3);
    // A viewer package's backup copy is a zip archive, whatever bytes stand
    // where a project keeps its format.
    std::vector<BYTE> aZip(200, 0);
    aZip[0] = 'P';
    aZip[1] = 'K';
    aZip[2] = 3;
    aZip[3] = 4;
    aZip[80] = 0xD0;
    aZip[81] = 0x07;
    ASSERT_TRUE(file.Open("D:\\old\\pack.bak", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    file.Write(aZip.data(), UINT(aZip.size()));
    file.Close();
    CKvTestDriver::AnswerMessageBox("Old format. Cannot load file.", IDOK);
    CKvTestDriver::AnswerMessageBox("created in a newer version", IDNO);
    CKvTestDriver::AnswerMessageBox("D:\\old\\pack.bak has an unexpected format.", IDOK);
    CROpenPreview preview;
    preview.vSetFile("D:\\old\\ancient.kqp");
    EXPECT_EQ(preview.hGetPicture(0), nullptr);
    preview.vSetFile("D:\\old\\future.kqp");
    EXPECT_EQ(preview.hGetPicture(0), nullptr);
    EXPECT_EQ(preview.nGetDesignCode(), 0);
    preview.vSetFile("D:\\old\\pack.bak");
    EXPECT_EQ(preview.hGetPicture(0), nullptr);
    EXPECT_EQ(preview.nGetDesignCode(), 0);
    EXPECT_EQ(CKvTestDriver::MessageBoxes().size(), 3u);
}

TEST_F(OpenPreviewTest, AFolderStandsForTheProjectNamedAfterIt)
{
    std::filesystem::create_directories(DrivePath("d/jobs/house"));
    std::filesystem::create_directories(DrivePath("d/jobs/shed"));
    Project("D:\\jobs\\house\\annex.kqp", 589, 1);
    Project("D:\\jobs\\house\\house.kqp", 589, 4);
    Project("D:\\jobs\\shed\\barn.kqp", 589, 2);
    CROpenPreview preview;
    preview.vSetFolder("D:\\jobs\\house");
    EXPECT_EQ(preview.nGetDesignCode(), 4);
    preview.vSetFolder("D:\\jobs\\shed\\");
    EXPECT_EQ(preview.nGetDesignCode(), 2);
    EXPECT_NE(preview.hGetPicture(0), nullptr);
}

// The frame is cleared white; the chosen picture fills it less a 3-pixel
// margin along its longer side and is centred along the other.
TEST_F(OpenPreviewTest, APictureIsDrawnFittedInsideTheFrameMargin)
{
    std::filesystem::create_directories(DrivePath("d/jobs"));
    // Pictures 1000 x 100 (much wider than the frame) and 100 x 1000.
    Project("D:\\jobs\\fit.kqp", 589, 4, 1000, 1000, 100);
    Project("D:\\jobs\\tall.kqp", 589, 4, 100, 100, 1000);
    CROpenPreview preview;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 106, 56));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
    struct Point
    {
        int x, y;
        COLORREF clr;
    };
    struct Case
    {
        const char* pszName;
        const char* pszFile;
        int nPicture;
        std::vector<Point> aPoints;
    } aCases[] = {
        // Fitted to 100 x 10 from (3, 23): the frame's width less the margins.
        {"wide", "D:\\jobs\\fit.kqp", 0,
         {{4, 28, kBlack}, {101, 28, kBlack}, {1, 28, kWhite}, {104, 28, kWhite}, {50, 20, kWhite}, {50, 36, kWhite}}},
        // The second picture, fitted to 5 x 50 from (50, 3).
        {"tall", "D:\\jobs\\tall.kqp", 1,
         {{52, 5, kBlack}, {52, 51, kBlack}, {52, 1, kWhite}, {52, 54, kWhite}, {46, 28, kWhite}, {58, 28, kWhite}}},
        // No third picture: the frame stays white.
        {"none", "D:\\jobs\\fit.kqp", 2, {{50, 28, kWhite}, {4, 28, kWhite}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pszName);
        preview.vSetFile(c.pszFile);
        dc.FillSolidRect(0, 0, 106, 56, RGB(0, 0, 255));
        preview.vDraw(&dc, 0, 0, 106, 56, c.nPicture);
        for (const Point& p : c.aPoints)
            EXPECT_EQ(dc.GetPixel(p.x, p.y), p.clr) << p.x << "," << p.y;
    }
    dc.SelectObject(pOld);
}

TEST(OpenPreviewFit, PicturesKeepTheirProportionsCentredInTheFrame)
{
    const RECT rcFrame {3, 3, 103, 53};
    const RECT rcWide = CROpenPreview::rcFitPicture(rcFrame, 1000, 100);
    EXPECT_EQ(rcWide.left, 3);
    EXPECT_EQ(rcWide.right, 103);
    EXPECT_EQ(rcWide.top, 3 + (50 - 10) / 2);
    EXPECT_EQ(rcWide.bottom - rcWide.top, 10);
    const RECT rcTall = CROpenPreview::rcFitPicture(rcFrame, 10, 100);
    EXPECT_EQ(rcTall.top, 3);
    EXPECT_EQ(rcTall.bottom, 53);
    EXPECT_EQ(rcTall.right - rcTall.left, 5);
    EXPECT_EQ(rcTall.left, 3 + (100 - 5) / 2);
}

} // namespace
