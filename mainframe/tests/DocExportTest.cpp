// The plan written as DXF from a plan window: what is selected stays out,
// drawing objects land on the layer "Line", the extents are single
// precision, the DXF display settings apply only for the export, and
// nothing is written without a plan window or when the file can't be made.
#include "app/KapDoc.h"
#include "app/KapMDIChildFrame.h"
#include "core/RObject.h"
#include "core/RSelAr.h"
#include "app/KapApp.h"
#include "app/ProjectFileHead.h"
#include "app/tests/ProjectBytes.h"
#include "bracing/RBrace.h"
#include "floor/RCassette.h"
#include "kapdxf/DxfFile.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/WinProfile.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/tests/KvChildRun.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "project/AppFlags.h"
#include "runtime/FileHelpers.h"
#include "runtime/Profile.h"
#include "truss/Truss.h"
#include "trussdata/TrussType.h"
#include "trussedit/RListForm.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "views/RDrawContext.h"
#include "mainframe/tests/ChildFrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace kv_docexporttest {

// A drawing object that draws one line through the pass's context.
class CLineObject : public CRObject
{
public:
    CLineObject(const CGPoint& a, const CGPoint& b) : m_a(a), m_b(b) {}
    void vDraw(CDC*, CRDrawContext* pContext, int, int) override
    {
        // As every object does: its line type first, which picks the layer.
        pContext->iSetLineType(0, 0, 0, 0, true);
        pContext->vLine(m_a, m_b);
        ++m_nDrawn;
    }
    CGPoint m_a, m_b;
    int m_nDrawn = 0;
};

// A drawing object of one arc (counter-clockwise from start to end) and one circle.
class CCurveObject : public CRObject
{
public:
    void vDraw(CDC*, CRDrawContext* pContext, int, int) override
    {
        pContext->iSetLineType(0, 0, 0, 0, true);
        pContext->vArc(CGPoint(0, 0, 0), 100, CGPoint(100, 0, 0), CGPoint(0, 100, 0), false);
        pContext->vCircle(CGPoint(1000, 0, 0), 100, false);
    }
};

class DocExportTest : public ChildFrameTestBase
{
protected:
    static std::string strRead(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Supporting walls 2.5 m high of one type "Outer", from corner to corner.
    void vAddWalls(std::initializer_list<CGPoint> aCorners)
    {
        auto* pType = new CRWallType("Outer", 300.0, 0.0, 0.0, 0);
        m_pDoc->pGetWallTypeAr()->Add(pType);
        const CGPoint* pPrevious = nullptr;
        for (const CGPoint& p : aCorners) {
            if (pPrevious != nullptr) {
                auto* pWall = new CRWall;
                pWall->vSetDefaults();
                pWall->pWallType = pType;
                pWall->vSetPnt(0, *pPrevious);
                pWall->vSetPnt(1, p);
                pWall->vSetZ(0, CRWall::LEVEL_UPPER, 2500.0);
                pWall->vSetZ(1, CRWall::LEVEL_UPPER, 2500.0);
                pWall->vSetSupporting(true);
                m_pDoc->pGetWallAr()->Add(pWall);
            }
            pPrevious = &p;
        }
    }
    // How many entities of the kind the file holds.
    static int nEntities(const std::string& strDxf, const std::string& strKind)
    {
        std::istringstream in(strDxf);
        std::string strCode, strValue;
        int nCount = 0;
        while (std::getline(in, strCode) && std::getline(in, strValue))
        {
            while (!strValue.empty() && (strValue.back() == '\r' || strValue.back() == ' '))
                strValue.pop_back();
            strCode.erase(0, strCode.find_first_not_of(' '));
            if (strCode.rfind("0", 0) == 0 && strCode.size() <= 2 && strCode[0] == '0' && strValue == strKind)
                ++nCount;
        }
        return nCount;
    }
    // How many "LINE" entities lie on the layer: the file is pairs of a
    // group code line and a value line; 0 starts an entity, 8 names its layer.
    static int nLinesOnLayer(const std::string& strDxf, const std::string& strLayer)
    {
        return nEntitiesOnLayer(strDxf, "LINE", strLayer);
    }
    // A joist of the project whose design the design program returned: one
    // chord 1800 long and 300 deep.
    CRTruss* pAddDesignedJoist(const char* pszMark)
    {
        m_pDoc->SetPathName("c:\\job\\House\\House.kqp", FALSE);
        std::filesystem::create_directories(DrivePath("c/job/House"));
        auto* pTruss = new CRTruss(m_pDoc, nGetFlatTypeIndex(8, 0));
        pTruss->m_Type = CRTrussType(8, 0);
        pTruss->vSetPnt(0, CGPoint(0, 0));
        pTruss->vSetPnt(1, CGPoint(0, 1800));
        pTruss->m_strMark = pszMark;
        pTruss->m_strDesignName = pszMark;
        pTruss->m_nDesignState = 1;
        m_pDoc->pGetTrussAr()->Add(pTruss);
        const CString strDesign = pTruss->GetDesignFileName(m_pDoc);
        std::filesystem::create_directories(std::filesystem::path(KvToHostPath(strDesign)).parent_path());
        WriteHostFile(KvToHostPath(strDesign), "[Geo_ZOL]\nPoly_no=1\nPoly_1=1,4,0,0,1800,0,1800,300,0,300,0,4\n");
        return pTruss;
    }
    // The records of a picture, which is then let go; 0 without one.
    static UINT nRecordsOf(HENHMETAFILE hMeta)
    {
        if (hMeta == nullptr)
            return 0;
        ENHMETAHEADER head {};
        GetEnhMetaFileHeader(hMeta, sizeof head, &head);
        DeleteEnhMetaFile(hMeta);
        return head.nRecords;
    }
    static int nEntitiesOnLayer(const std::string& strDxf, const std::string& strKind, const std::string& strLayer)
    {
        std::istringstream in(strDxf);
        std::string strCode, strValue;
        bool bInLine = false;
        int nCount = 0;
        auto trim = [](std::string& str) {
            while (!str.empty() && (str.back() == '\r' || str.back() == ' '))
                str.pop_back();
            str.erase(0, str.find_first_not_of(' '));
        };
        while (std::getline(in, strCode) && std::getline(in, strValue))
        {
            trim(strCode);
            trim(strValue);
            if (strCode == "0")
                bInLine = strValue == strKind;
            else if (strCode == "8" && bInLine && strValue == strLayer)
                ++nCount;
        }
        return nCount;
    }
};

TEST_F(DocExportTest, SelectedObjectsStayOutAndDrawingObjectsGoOnTheLineLayer)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CLineObject shown(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    CLineObject selected(CGPoint(0, 500, 0), CGPoint(1000, 500, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&shown);
    m_pDoc->pGetDrawingList(0)->AddTail(&selected);
    m_pDoc->pGetSelection()->Add(&selected);
    m_pDoc->m_rcArea = CGRect(1234567.891, 2000.0, 3000.0, -10.0);
    pFrame->pGetShowMode()->vSetFlag(44, 1);

    const std::filesystem::path path = DrivePath("c/job/plan.dxf");
    std::filesystem::create_directories(path.parent_path());
    m_pDoc->vExportDxf("c:\\job\\plan.dxf", 1, nullptr);
    const std::string strDxf = strRead(path);
    ASSERT_FALSE(strDxf.empty());
    EXPECT_EQ(shown.m_nDrawn, 1);
    EXPECT_EQ(selected.m_nDrawn, 0);
    EXPECT_EQ(nLinesOnLayer(strDxf, "Line"), 1);
    EXPECT_NE(strDxf.find("1234567.875"), std::string::npos) << "extents in single precision";
    // The export leaves the view and the selection as they were.
    auto* pView = dynamic_cast<CKapView*>(pFrame->pGetView());
    EXPECT_EQ(pView->bScreenOutput, 1);
    EXPECT_EQ(selected.m_bDrawSuppressed, 0);

    m_pDoc->pGetSelection()->RemoveAll();
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

TEST_F(DocExportTest, DxfDisplaySettingsApplyOnlyWhileExporting)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CLineObject shown(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&shown);
    CRShowMode* pMode = pFrame->pGetShowMode();
    pMode->vSetFlag(44, 1);
    // The DXF settings hide drawing objects for the export only.
    WriteHostFile(DrivePath("c/kap/sys/DXF.INI"), "[GENERAL]\r\nACTIVE=1\r\n[SETTINGS]\r\nDrawingObject=0\r\n");

    const std::filesystem::path path = DrivePath("c/job/hidden.dxf");
    std::filesystem::create_directories(path.parent_path());
    m_pDoc->vExportDxf("c:\\job\\hidden.dxf", 1, nullptr);
    EXPECT_EQ(nLinesOnLayer(strRead(path), "Line"), 0);
    EXPECT_EQ(pMode->uGetFlag(44), 1u);
    EXPECT_FALSE(pMode->bIsTempChanged());

    // A file that cannot be made: nothing written, the flags given back,
    // and the user told which file and why.
    CKvTestDriver::AnswerMessageBox("x.dxf", IDOK);
    m_pDoc->vExportDxf("c:\\no such folder\\x.dxf", 1, nullptr);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/no such folder/x.dxf")));
    EXPECT_EQ(pMode->uGetFlag(44), 1u);
    EXPECT_FALSE(pMode->bIsTempChanged());
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, "c:\\no such folder\\x.dxf contains an incorrect path.");

    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

// An export that cannot be written says which file and the system's reason,
// and an old file of that name stays as it was: a full disk (the file-size
// limit, which used to end the program) and a folder that may not be
// written (where the export used to fail without a word). The 3D text file
// failed without a word either way.
TEST_F(DocExportTest, AnExportThatCannotBeWrittenSaysWhichFileAndWhyAndLeavesTheOldFile)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    std::vector<std::unique_ptr<CLineObject>> aLines;
    for (int i = 0; i < 200; ++i) {
        aLines.push_back(std::make_unique<CLineObject>(CGPoint(0, 10.0 * i, 0), CGPoint(1000, 10.0 * i, 0)));
        m_pDoc->pGetDrawingList(0)->AddTail(aLines.back().get());
    }
    pFrame->pGetShowMode()->vSetFlag(44, 1);
    namespace fs = std::filesystem;
    for (const char* pszFolder : {"c/job", "c/ro"}) {
        fs::create_directories(DrivePath(pszFolder));
        for (const char* pszName : {"plan.dxf", "plan.emf", "plan.kqe"})
            std::ofstream(DrivePath(pszFolder) / pszName, std::ios::binary) << "old file";
    }
    fs::permissions(DrivePath("c/ro"), fs::perms::owner_read | fs::perms::owner_exec);
    CKapDoc* pDoc = m_pDoc;
    const std::function<void(const char*)> fDxf = [pDoc](const char* psz) { pDoc->vExportDxf(psz, 1, nullptr); };
    const std::function<void(const char*)> fMetafile = [pDoc](const char* psz) { pDoc->vExportMetafileFile(psz); };
    // The scene itself is drawn by threads of the graphics library, which a
    // child process does not have: the writer gets the scene's records.
    const std::function<void(const char*)> f3DText = [](const char* psz) {
        bWrite3DTextFile(psz, 0, {}, std::string(4096, 'x'));
    };
    struct Case {
        const char* pszName;
        kvchildrun::Limits limits;
        const std::function<void(const char*)>& fExport;
        const char* pszPath;
        const char* pszHost;
        const char* pszTold;
    };
    const Case aCases[] = {
        {"DXF, a full disk", {2048, false}, fDxf, "c:\\job\\plan.dxf", "c/job/plan.dxf",
         "Disk full while accessing c:\\job\\plan.dxf."},
        {"DXF, a read-only folder", {0, true}, fDxf, "c:\\ro\\plan.dxf", "c/ro/plan.dxf",
         "Access to c:\\ro\\plan.dxf was denied."},
        {"picture, a full disk", {512, false}, fMetafile, "c:\\job\\plan.emf", "c/job/plan.emf",
         "Disk full while accessing c:\\job\\plan.emf."},
        {"picture, a read-only folder", {0, true}, fMetafile, "c:\\ro\\plan.emf", "c/ro/plan.emf",
         "Access to c:\\ro\\plan.emf was denied."},
        {"3D text, a full disk", {8, false}, f3DText, "c:\\job\\plan.kqe", "c/job/plan.kqe",
         "Disk full while accessing c:\\job\\plan.kqe."},
        {"3D text, a read-only folder", {0, true}, f3DText, "c:\\ro\\plan.kqe", "c/ro/plan.kqe",
         "Access to c:\\ro\\plan.kqe was denied."},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::string strTold = kvchildrun::RunInChild(c.limits, [&] {
            CKvTestDriver::Reset();
            CKvTestDriver::AnswerMessageBox("", IDOK);
            c.fExport(c.pszPath);
            std::string str;
            for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
                str += std::string((LPCTSTR)box.strText) + "|";
            return str;
        });
        EXPECT_EQ(strTold, std::string(c.pszTold) + "|");
        EXPECT_EQ(strRead(DrivePath(c.pszHost)), "old file");
    }
    fs::permissions(DrivePath("c/ro"), fs::perms::owner_all);
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

TEST_F(DocExportTest, ArcsAndCirclesAreCutAtTheClipRectangle)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CCurveObject curves;
    m_pDoc->pGetDrawingList(0)->AddTail(&curves);
    pFrame->pGetShowMode()->vSetFlag(44, 1);
    std::filesystem::create_directories(DrivePath("c/job"));

    // The whole layout: one arc, one circle.
    m_pDoc->vExportDxf("c:\\job\\all.dxf", 1, nullptr);
    const std::string strAll = strRead(DrivePath("c/job/all.dxf"));
    EXPECT_EQ(nEntities(strAll, "ARC"), 1);
    EXPECT_EQ(nEntities(strAll, "CIRCLE"), 1);

    // A part whose edge runs through the circle: the arc inside stays whole,
    // of the circle only its inside half remains, as an arc.
    const CGRect rcPart(-500.0, 500.0, 1000.0, -500.0);
    m_pDoc->vExportDxf("c:\\job\\part.dxf", 1, &rcPart);
    const std::string strPart = strRead(DrivePath("c/job/part.dxf"));
    EXPECT_EQ(nEntities(strPart, "CIRCLE"), 0);
    EXPECT_EQ(nEntities(strPart, "ARC"), 2);

    // Wholly outside: nothing of either.
    const CGRect rcAway(5000.0, 6000.0, 6000.0, 5000.0);
    m_pDoc->vExportDxf("c:\\job\\away.dxf", 1, &rcAway);
    const std::string strAway = strRead(DrivePath("c/job/away.dxf"));
    EXPECT_EQ(nEntities(strAway, "CIRCLE") + nEntities(strAway, "ARC"), 0);
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

TEST_F(DocExportTest, NothingIsWrittenWithoutAPlanWindow)
{
    std::filesystem::create_directories(DrivePath("c/job"));
    m_pDoc->vExportDxf("c:\\job\\none.dxf", 1, nullptr);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/job/none.dxf")));
    EXPECT_EQ(m_pDoc->hExportMetafile(false, "", false, 0), nullptr);
    m_pDoc->vExportMetafileFile("c:\\job\\none.emf");
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/job/none.emf")));
    delete m_pDoc;
}

TEST_F(DocExportTest, ThePlanGoesIntoAMetafile)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    CLineObject shown(CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&shown);
    pFrame->pGetShowMode()->vSetFlag(44, 1);
    std::filesystem::create_directories(DrivePath("c/job"));
    m_pDoc->vExportMetafileFile("c:\\job\\plan.emf");
    EXPECT_GT(std::filesystem::file_size(DrivePath("c/job/plan.emf")), 0u);
    EXPECT_EQ(shown.m_nDrawn, 1);
    HENHMETAFILE hMeta = m_pDoc->hExportMetafile(false, "", false, 0);
    EXPECT_NE(hMeta, nullptr);
    DeleteEnhMetaFile(hMeta);
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

// The preview picture of the list's first truss is its design: nothing
// while the truss has none.
TEST_F(DocExportTest, TheTrussPictureIsTheDesignOfTheFirstListedTruss)
{
    CRTruss* pTruss = pAddDesignedJoist("J1");
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->pGetListForm()->vRefresh(m_pDoc);
    pTruss->m_nDesignState = 0;
    const UINT nEmpty = nRecordsOf(m_pDoc->hExportMetafile(false, "", true, 1));
    pTruss->m_nDesignState = 1;
    EXPECT_GT(nRecordsOf(m_pDoc->hExportMetafile(false, "", true, 1)), nEmpty);
    pFrame->DestroyWindow();
}

// A saved project carries the two pictures the open dialog previews, made
// as it is written: the plan, and the design of the list's first truss.
TEST_F(DocExportTest, ASavedProjectCarriesPicturesOfThePlanAndOfTheFirstTruss)
{
    pAddDesignedJoist("J1");
    vAddWalls({CGPoint(0, 0), CGPoint(8000, 0), CGPoint(8000, 6000)});
    auto aSaved = [&] { return aWrite(*m_pDoc); };
    auto aPreviewRecords = [&](std::vector<BYTE> aBytes) {
        CKapDoc preview;
        preview.m_nPreviewMode = 1;
        vReadBytes(preview, aBytes);
        return std::make_pair(nRecordsOf(preview.pGetFileHead()->hTakePreview(0)),
                              nRecordsOf(preview.pGetFileHead()->hTakePreview(1)));
    };
    // Without a plan window nothing can be drawn: both pictures are absent.
    EXPECT_EQ(aPreviewRecords(aSaved()), std::make_pair(0u, 0u));

    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->pGetListForm()->vRefresh(m_pDoc);
    const auto records = aPreviewRecords(aSaved());
    EXPECT_EQ(records.first, nRecordsOf(m_pDoc->hExportMetafile(false, "", true, 0)));
    EXPECT_EQ(records.second, nRecordsOf(m_pDoc->hExportMetafile(false, "", true, 1)));
    // More than a picture's head and end: walls and the truss's members.
    EXPECT_GT(records.first, 2u);
    EXPECT_GT(records.second, 2u);
    pFrame->DestroyWindow();
}

TEST_F(DocExportTest, ExportCommandsWriteTheJobsDxfAndTheDialogRemembersItsType)
{
    m_pDoc->SetPathName("c:\\job\\House\\House.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("c/job/House"));
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);

    // "Export DXF file": the job folder and the file title, as DXF 2000.
    Command(pFrame, 3091);
    const std::string strJob = strRead(DrivePath("c/job/House/House.dxf"));
    EXPECT_NE(strJob.find("AC1015"), std::string::npos);

    // The dialog opens on the first type; choosing "DXF R12" writes R12,
    // and the next export offers R12 again.
    int nTypeShown = -1;
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        nTypeShown = s.GetSelection(1136);
        s.Select(1136, 1);
        s.SetText(1152, "c:\\job\\House\\old.dxf");
        s.Ok();
    });
    Command(pFrame, 33056);
    EXPECT_EQ(nTypeShown, 0);
    const std::string strOld = strRead(DrivePath("c/job/House/old.dxf"));
    EXPECT_NE(strOld.find("AC1009"), std::string::npos);

    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        nTypeShown = s.GetSelection(1136);
        s.Cancel();
    });
    Command(pFrame, 33056);
    EXPECT_EQ(nTypeShown, 1);
    CKapMDIChildFrame::s_nLastExportFilter = 1;
    pFrame->DestroyWindow();
}

// With the model import/export program installed, the export offers the
// production system's, IFC and Revit types and hands the program the 3D
// export beside the chosen file; the Revit export also tells the Revit
// exporter where the model and the target are.
TEST_F(DocExportTest, TheOutsideConvertersTypesAreOfferedAndGetTheThreeDExport)
{
    m_pDoc->SetPathName("c:\\job\\House\\House.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("c/job/House"));
    WritePrivateProfileString("Directories", "Exe", "E:\\kap\\exe\\", CKapApp::strGetSettingsIni());
    WritePrivateProfileString("Directories", "Library", "C:\\rfa", CKapApp::strGetSettingsIni());
    WriteHostFile(DrivePath("e/kap/exe/revit.exe"), "");
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Qel\\Revit Output", 0, nullptr, 0, KEY_WRITE, nullptr,
                             &hKey, nullptr),
              ERROR_SUCCESS);
    const char szRevit[] = "E:\\kap\\exe\\revit.exe";
    RegSetValueEx(hKey, "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(szRevit), sizeof szRevit);
    RegCloseKey(hKey);
    const std::filesystem::path tool = DrivePath("e/kap/exe/Qel BrelRoof Faldrin ImportExport.exe");
    const std::filesystem::path log = DrivePath("e/kap/exe/calls.txt");
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    auto aTypesOffered = [&] {
        std::vector<std::string> aTypes;
        CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
            const int n = int(SendDlgItemMessage(s.GetDialog()->GetSafeHwnd(), 1136, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i)
                aTypes.push_back((LPCTSTR)s.GetItemText(1136, i));
            s.Cancel();
        });
        Command(pFrame, 33056);
        return aTypes;
    };
    auto bOffers = [](const std::vector<std::string>& a, const char* psz) {
        return std::find(a.begin(), a.end(), psz) != a.end();
    };
    const std::vector<std::string> aWithout = aTypesOffered();
    EXPECT_FALSE(bOffers(aWithout, "Quillet (*.hmm)"));
    EXPECT_FALSE(bOffers(aWithout, "Revit file (*.rvt)"));

    // The stand-in records its command line and answers with its exit code.
    auto vInstall = [&](int nExit) {
        WriteHostFile(tool, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log.string() + "'\nexit " + std::to_string(nExit) + "\n");
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    };
    vInstall(0);
    const std::vector<std::string> aWith = aTypesOffered();
    EXPECT_TRUE(bOffers(aWith, "Quillet (*.hmm)"));
    EXPECT_TRUE(bOffers(aWith, "Revit file (*.rvt)"));

    const struct
    {
        const char* pszFile;
        const char* pszCall;
        bool bSceneKept;
    } aCases[] = {
        {"out.hmm", "/EXPORT c:\\job\\House\\out.KQE\n", false},
        {"out.dxx", "/EXPORT /DXX c:\\job\\House\\out.KQE\n", false},
        {"out.ifc", "/EXPORT c:\\job\\House\\out.KQE\n", true},
        {"out.rvt", "/EXPORT c:\\job\\House\\out.KQE\n", true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pszFile);
        std::filesystem::remove(log);
        std::filesystem::remove(DrivePath("c/job/House/out.KQE"));
        CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
            s.SetText(1152, (std::string("c:\\job\\House\\") + c.pszFile).c_str());
            s.Ok();
        });
        Command(pFrame, 33056);
        EXPECT_EQ(strRead(log), c.pszCall);
        EXPECT_EQ(std::filesystem::exists(DrivePath("c/job/House/out.KQE")), c.bSceneKept);
    }
    CString str;
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "HMMLocation", str));
    EXPECT_EQ(str.CompareNoCase("C:\\job\\House\\out.HMM"), 0) << (LPCTSTR)str;
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "ExportLocation", str));
    EXPECT_EQ(str.CompareNoCase("C:\\job\\House\\out.rvt"), 0) << (LPCTSTR)str;
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "RFALibraryLocation", str));
    EXPECT_EQ(str, CString("C:\\rfa"));
    // The 3D export names the texture pictures missing here; nothing else
    // is said while the conversions succeed.
    auto aFailures = [] {
        std::vector<std::string> a;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            if (std::string(box.strText).rfind("Unable to open file ", 0) != 0)
                a.push_back(std::string(box.strText));
        return a;
    };
    EXPECT_TRUE(aFailures().empty()) << aFailures().front();
    CKvTestDriver::Reset();

    // A conversion that fails is said, and the Revit settings stay as they were.
    vInstall(1);
    CKvTestDriver::AnswerDialog(32513, [&](CKvDialogScript& s) {
        s.SetText(1152, "c:\\job\\House\\bad.rvt");
        s.Ok();
    });
    Command(pFrame, 33056);
    ASSERT_EQ(aFailures().size(), 1u);
    EXPECT_NE(aFailures()[0].find("could not convert"), std::string::npos) << aFailures()[0];
    EXPECT_NE(aFailures()[0].find("bad.rvt"), std::string::npos) << aFailures()[0];
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "HMMLocation", str));
    EXPECT_EQ(str.CompareNoCase("C:\\job\\House\\out.HMM"), 0) << (LPCTSTR)str;
    CKvTestDriver::Reset();
    CKapMDIChildFrame::s_nLastExportFilter = 1;
    pFrame->DestroyWindow();
}

TEST_F(DocExportTest, ThreeDTextFilesCarryTheirFormatMaterialsAndRecords)
{
    std::filesystem::create_directories(DrivePath("c/job"));
    const struct
    {
        int nKind;
        const char* pszVersion;
    } aCases[] = {{0, "Version 103\r\n"}, {1, "Version 104\r\n"}, {2, "Version 105\r\n"}, {3, "Version 103\r\n"}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nKind);
        // An empty scene: the version line and two empty lines.
        ASSERT_TRUE(bWrite3DTextFile("c:\\job\\scene.kqe", c.nKind, {}, ""));
        EXPECT_EQ(strRead(DrivePath("c/job/scene.kqe")), std::string(c.pszVersion) + "\r\n");
    }
    CR3DTextMaterial wood;
    wood.strName = "Wood";
    wood.anAmbient[0] = 10;
    wood.anDiffuse[1] = 20;
    wood.anSpecular[2] = 30;
    wood.dTransparency = 0.5;
    wood.strTexture = "pine.bmp";
    ASSERT_TRUE(bWrite3DTextFile("c:\\job\\scene.kqe", 0, {wood}, "Wall 1 2 3\n"));
    EXPECT_EQ(strRead(DrivePath("c/job/scene.kqe")),
              "Version 103\r\nMaterial_name Wood\r\nMaterial_c_amb 10 0 0\r\nMaterial_c_diff 0 20 0\r\n"
              "Material_c_spec 0 0 30\r\nMaterial_tran 0.500000\r\nMaterial_texture pine.bmp\r\n\r\n\r\n"
              "Wall 1 2 3\r\n");
    // A file that cannot be made is named to the user.
    CKvTestDriver::AnswerMessageBox("scene.kqe", IDOK);
    EXPECT_FALSE(bWrite3DTextFile("c:\\no such folder\\scene.kqe", 0, {}, ""));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText, "c:\\no such folder\\scene.kqe contains an incorrect path.");
    delete m_pDoc;
}

// The layout in every DXF version the writer has: walls on their wall
// layers, drawing objects on "Line", and each file clean for an outside
// reader.
TEST_F(DocExportTest, ThePlanGoesOutInEveryDxfVersionCleanForAnOutsideReader)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vAddWalls({{0, 0, 0}, {9000, 0, 0}, {9000, 7000, 0}, {0, 7000, 0}, {0, 0, 0}});
    CLineObject line(CGPoint(-1000, -1000, 0), CGPoint(10000, -1000, 0));
    m_pDoc->pGetDrawingList(0)->AddTail(&line);
    pFrame->pGetShowMode()->vSetFlag(44, 1);
    m_pDoc->m_rcArea = CGRect(-2000.0, 9000.0, 11000.0, -2000.0);

    std::filesystem::create_directories(DrivePath("c/job"));
    std::string strFiles;
    for (int nVersion = 0; nVersion < CDXFFile::nVersions; ++nVersion) {
        SCOPED_TRACE(nVersion);
        CString strPath;
        strPath.Format("c:\\job\\plan%d.dxf", nVersion);
        m_pDoc->vExportDxf(strPath, nVersion, nullptr);
        const std::filesystem::path path = DrivePath(("c/job/plan" + std::to_string(nVersion) + ".dxf").c_str());
        const std::string strDxf = strRead(path);
        ASSERT_FALSE(strDxf.empty());
        EXPECT_NE(strDxf.find(CDXFFile::strVersionText(nVersion)), std::string::npos);
        // Every wall is on the wall layers: its faces, supports or reference line.
        int nWallLines = 0;
        for (const char* pszLayer : {"WallOut", "WallSup", "WallRef"})
            nWallLines += nLinesOnLayer(strDxf, pszLayer);
        EXPECT_GE(nWallLines, 4);
        EXPECT_EQ(nLinesOnLayer(strDxf, "Line"), 1);
        strFiles += " '" + path.string() + "'";
    }
    const std::string strReport = DrivePath("c/job/audit.txt").string();
    const std::string strCommand = std::string("/usr/bin/python3 '") + std::getenv("KV_SOURCE_DIR") +
                                   "/kapdxf/tests/dxf_audit.py'" + strFiles + " > '" + strReport + "' 2>&1";
    EXPECT_EQ(std::system(strCommand.c_str()), 0) << strRead(strReport);
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

// "Export 3D text file" of a plan window: the scene as the 3D view would
// draw it, each wall a record with its faces, in the job folder.
TEST_F(DocExportTest, TheThreeDTextCommandWritesTheScenesRecords)
{
    m_pDoc->SetPathName("c:\\job\\House\\House.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("c/job/House"));
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    vAddWalls({{0, 0, 0}, {9000, 0, 0}, {9000, 7000, 0}});
    // Solid walls in 3D.
    pFrame->pGetShowMode()->vSetFlag(25, 1);
    pFrame->pGetShowMode()->vSetFlag(22, 1);
    pFrame->pGetShowMode()->vSetFlag(30, 0);
    Command(pFrame, CKapMDIChildFrame::ID_EXPORT_3D_TEXT);
    const std::string strFile = strRead(DrivePath("c/job/House/House.kqe"));
    EXPECT_EQ(strFile.rfind("Version 103\r\n\r\n", 0), 0u) << strFile.substr(0, 200);
    size_t nWalls = 0;
    for (size_t n = strFile.find("$Wall Outer\r\nSupporting 1\r\n"); n != std::string::npos;
         n = strFile.find("$Wall Outer\r\n", n + 1))
        ++nWalls;
    EXPECT_EQ(nWalls, 2u) << strFile.substr(0, 400);
    // The faces in model coordinates: the top of the walls, without the
    // plate taken off, as the export wants.
    EXPECT_NE(strFile.find("Poly 0,0,"), std::string::npos);
    EXPECT_NE(strFile.find("2500.00"), std::string::npos);
    // No texture pictures are installed here: each missing one was named
    // once, and the faces were written all the same.
    std::set<std::string> aNamed;
    for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes()) {
        EXPECT_EQ(std::string(box.strText).rfind("Unable to open file ", 0), 0u) << box.strText;
        EXPECT_TRUE(aNamed.insert(std::string(box.strText)).second) << box.strText;
    }
    CKvTestDriver::Reset();
    pFrame->DestroyWindow();
}

// "Export to DXF" of a cassette: its own drawing with its members and none
// of the rest of the layout; the joist profiles and the dimension lines
// come when the application's export options ask for them.
std::string strEzdxfPoints(const std::filesystem::path& path);

TEST_F(DocExportTest, ACassetteGoesOutAloneWithTheProfilesOfItsJoistsOnRequest)
{
    m_pDoc->SetPathName("c:\\job\\House\\House.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("c/job/House"));
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    auto joist = [&](double x, const char* pszMark) {
        auto* p = new CRTruss(m_pDoc, nGetFlatTypeIndex(8, 0));
        p->m_Type = CRTrussType(8, 0);
        p->vSetPnt(0, CGPoint(x, 0));
        p->vSetPnt(1, CGPoint(x, 1800));
        p->m_dWidth = 45.0;
        p->m_dMarkHeight = 100.0;
        p->m_strMark = pszMark;
        p->m_strDesignName = pszMark;
        m_pDoc->pGetTrussAr()->Add(p);
        return p;
    };
    CObArray aMembers;
    aMembers.Add(joist(500.0, "J1"));
    aMembers.Add(joist(1500.0, "J1"));
    // Far away and in no cassette: it stays out of the cassette's drawing.
    joist(98765.0, "J2");
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 1800), CGPoint(0, 1800)})
        aOutline.Add(p);
    auto* pCassette = new CRCassette(aOutline, aMembers, CObArray());
    pCassette->m_csMark = "TKC7";
    m_pDoc->pGetCassetteAr()->Add(pCassette);
    // The design program's profile of J1: one chord 1800 long and 300 deep.
    const CString strDesign = static_cast<CRTruss*>(aMembers[0])->GetDesignFileName(m_pDoc);
    ASSERT_FALSE(strDesign.IsEmpty());
    std::filesystem::create_directories(std::filesystem::path(KvToHostPath(strDesign)).parent_path());
    WriteHostFile(KvToHostPath(strDesign), "[Geo_ZOL]\nPoly_no=1\nPoly_1=1,4,0,0,1800,0,1800,300,0,300,0,4\n");
    const CString strIni = CKapApp::strGetIniPath(TRUE);

    // The sides of the cassette are measured when the application asks for
    // dimension lines of cassettes at all.
    CRAppFlags::pInstance()->vSet(16, true);
    // The information text stands right of the panel, at its top, on the
    // layer drawn last; it is a text, so it shows where texts are shown.
    pFrame->pGetShowMode()->vSetFlag(13, 1);
    const struct
    {
        int nProfiles;
        bool bProfileLayer;
        int nDims;
        int nInfo;
        const char* pszInfoLayer;
    } aCases[] = {{0, false, 0, 0, ""},
                  {1, true, 0, 0, ""},
                  {0, false, 1, 0, ""},
                  {0, false, 0, 1, "Cassette"},
                  {1, true, 0, 1, "LumarisProfiles"}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nProfiles * 100 + c.nDims * 10 + c.nInfo);
        bWriteProfileInt("Export", "CassettesIncludeProfiles", c.nProfiles, strIni);
        bWriteProfileInt("Export", "CassettesIncludeDim", c.nDims, strIni);
        bWriteProfileInt("Export", "CassettesIncludeInfo", c.nInfo, strIni);
        std::filesystem::remove(DrivePath("c/job/House/TKC7.dxf"));
        m_pDoc->vExportCassetteDxf(pCassette, "c:\\job\\House\\TKC7.dxf", 1);
        const std::string strDxf = strRead(DrivePath("c/job/House/TKC7.dxf"));
        ASSERT_FALSE(strDxf.empty());
        EXPECT_GE(nEntitiesOnLayer(strDxf, "LINE", "Cassette") + nEntitiesOnLayer(strDxf, "LWPOLYLINE", "Cassette"), 1)
            << strDxf.substr(0, 2000);
        EXPECT_EQ(strDxf.find("98765"), std::string::npos) << "a truss outside the cassette";
        const bool bProfiles = strDxf.find("\nLumarisProfiles") != std::string::npos &&
                               (nEntitiesOnLayer(strDxf, "LWPOLYLINE", "LumarisProfiles") +
                                nEntitiesOnLayer(strDxf, "POLYLINE", "LumarisProfiles") +
                                nEntitiesOnLayer(strDxf, "SOLID", "LumarisProfiles") +
                                nEntitiesOnLayer(strDxf, "HATCH", "LumarisProfiles") +
                                nEntitiesOnLayer(strDxf, "LINE", "LumarisProfiles")) > 0;
        EXPECT_EQ(bProfiles, c.bProfileLayer);
        // One profile for the two members of the mark, with its mark beside it.
        if (c.nInfo == 0)
            EXPECT_EQ(nEntitiesOnLayer(strDxf, "TEXT", "LumarisProfiles"), c.nProfiles);
        const std::string strPoints = strEzdxfPoints(DrivePath("c/job/House/TKC7.dxf"));
        std::istringstream points(strPoints);
        std::set<std::string> aInfoLayers;
        for (std::string strKind, strLayer, strRest; points >> strKind >> strLayer && std::getline(points, strRest);)
            if (strKind == "TEXT" && strLayer != "MeasureTexts" && std::stod(strRest) > 3400.0)
                aInfoLayers.insert(strLayer);
        EXPECT_EQ(aInfoLayers, c.nInfo != 0 ? std::set<std::string> {c.pszInfoLayer} : std::set<std::string> {})
            << strPoints;
        const int nMeasures = nEntitiesOnLayer(strDxf, "LINE", "Measures") + nEntitiesOnLayer(strDxf, "TEXT", "Measures");
        EXPECT_EQ(nMeasures > 0, c.nDims != 0) << nMeasures;
        // The cassette's own dimension lines were for the drawing only.
        EXPECT_EQ(m_pDoc->pGetMLineAr()->GetSize(), 0);
    }
    CRAppFlags::pInstance()->vSet(16, false);
    bWriteProfileInt("Export", "CassettesIncludeDim", 0, strIni);
    bWriteProfileInt("Export", "CassettesIncludeProfiles", 0, strIni);
    bWriteProfileInt("Export", "CassettesIncludeInfo", 0, strIni);
    pFrame->DestroyWindow();
}

// What ezdxf reads back, one line per point: kind and layer, then x and y
// of every point the entity is made of (a circle's and an arc's centre, and
// their radius), and the header's extents.
std::string strEzdxfPoints(const std::filesystem::path& path)
{
    const std::filesystem::path script = path.parent_path() / "points.py";
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "for e in doc.modelspace():\n"
                             "    t = e.dxftype()\n"
                             "    if t == 'LINE': pts = [e.dxf.start, e.dxf.end]\n"
                             "    elif t == 'LWPOLYLINE': pts = [(x, y) for x, y in e.get_points('xy')]\n"
                             "    elif t == 'POLYLINE': pts = [v.dxf.location for v in e.vertices]\n"
                             "    elif t in ('ARC', 'CIRCLE'): pts = [e.dxf.center, (e.dxf.radius, 0)]\n"
                             "    elif t == 'TEXT': pts = [e.dxf.insert]\n"
                             "    else: continue\n"
                             "    print(t, e.dxf.layer, ' '.join('%.2f %.2f' % (p[0], p[1]) for p in pts))\n"
                             "print('extents %.2f %.2f %.2f %.2f' % (tuple(doc.header['$EXTMIN'])[:2] + "
                             "tuple(doc.header['$EXTMAX'])[:2]))\n";
    std::string strOut;
    FILE* pPipe = popen(("/usr/bin/python3 '" + script.string() + "' '" + path.string() + "' 2>&1").c_str(), "r");
    if (pPipe == nullptr)
        return strOut;
    char ach[512];
    while (fgets(ach, sizeof ach, pPipe) != nullptr)
        strOut += ach;
    pclose(pPipe);
    return strOut;
}

// A brace across a joist shows in the joist's profile as a box of its
// width and depth with a cross inside: nothing of it stands above or below
// the box.
TEST_F(DocExportTest, ABraceAcrossAJoistShowsInItsProfileAsACrossedBox)
{
    m_pDoc->SetPathName("c:\\job\\House\\House.kqp", FALSE);
    std::filesystem::create_directories(DrivePath("c/job/House"));
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pJoist = new CRTruss(m_pDoc, nGetFlatTypeIndex(8, 0));
    pJoist->m_Type = CRTrussType(8, 0);
    pJoist->vSetPnt(0, CGPoint(500, 0));
    pJoist->vSetPnt(1, CGPoint(500, 1800));
    pJoist->m_dWidth = 45.0;
    pJoist->m_dMarkHeight = 100.0;
    pJoist->m_strMark = pJoist->m_strDesignName = "J1";
    m_pDoc->pGetTrussAr()->Add(pJoist);
    auto* pBrace = new CRBrace(0, CGPoint(0, 900), CGPoint(3000, 900));
    pBrace->vSetSize(45.0, 95.0);
    m_pDoc->pGetBraceAr()->Add(pBrace);
    CObArray aMembers, aBraces;
    aMembers.Add(pJoist);
    aBraces.Add(pBrace);
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 1800), CGPoint(0, 1800)})
        aOutline.Add(p);
    auto* pCassette = new CRCassette(aOutline, aMembers, aBraces);
    pCassette->m_csMark = "TKC8";
    m_pDoc->pGetCassetteAr()->Add(pCassette);
    const CString strDesign = pJoist->GetDesignFileName(m_pDoc);
    std::filesystem::create_directories(std::filesystem::path(KvToHostPath(strDesign)).parent_path());
    WriteHostFile(KvToHostPath(strDesign), "[Geo_ZOL]\nPoly_no=1\nPoly_1=1,4,0,0,1800,0,1800,300,0,300,0,4\n");
    const CString strIni = CKapApp::strGetIniPath(TRUE);
    bWriteProfileInt("Export", "CassettesIncludeProfiles", 1, strIni);
    pFrame->pGetShowMode()->vSetFlag(38, 1);

    m_pDoc->vExportCassetteDxf(pCassette, "c:\\job\\House\\TKC8.dxf", 1);
    bWriteProfileInt("Export", "CassettesIncludeProfiles", 0, strIni);
    std::istringstream points(strEzdxfPoints(DrivePath("c/job/House/TKC8.dxf")));
    double dLow = DBL_MAX, dHigh = -DBL_MAX;
    int nLines = 0;
    for (std::string strLine; std::getline(points, strLine);)
    {
        std::istringstream fields(strLine);
        std::string strKind, strLayer;
        double x1, y1, x2, y2;
        if (!(fields >> strKind >> strLayer >> x1 >> y1 >> x2 >> y2) || strKind != "LINE" || strLayer != "LumarisProfiles")
            continue;
        ++nLines;
        dLow = std::min({dLow, y1, y2});
        dHigh = std::max({dHigh, y1, y2});
    }
    EXPECT_GE(nLines, 2) << "the two diagonals";
    EXPECT_NEAR(dHigh - dLow, 95.0, 0.01) << "the brace's depth";
    pFrame->DestroyWindow();
}

// A CAD user measures and overlays the drawing: the DXF holds the model's
// millimetres whatever the plan window shows, for the whole plan, a part of
// it and a cassette, in every version, and extents that hold it even when
// the project was never measured.
TEST_F(DocExportTest, TheDrawingHoldsTheModelsMillimetresWhateverTheViewShows)
{
    CChildFrame* pFrame = pOpenFrame();
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CKapView*>(pFrame->pGetView());
    ASSERT_NE(pView, nullptr);
    CLineObject line(CGPoint(1234.5, -678.25, 0), CGPoint(9000, 4000, 0));
    CCurveObject curves;
    m_pDoc->pGetDrawingList(0)->AddTail(&line);
    m_pDoc->pGetDrawingList(0)->AddTail(&curves);
    pFrame->pGetShowMode()->vSetFlag(44, 1);
    CGPointArray aOutline;
    for (const CGPoint& p : {CGPoint(-2500, 300), CGPoint(500, 300), CGPoint(500, 2100), CGPoint(-2500, 2100)})
        aOutline.Add(p);
    auto* pCassette = new CRCassette(aOutline, CObArray(), CObArray());
    pCassette->m_csMark = "TKC1";
    m_pDoc->pGetCassetteAr()->Add(pCassette);
    std::filesystem::create_directories(DrivePath("c/job"));
    const std::string strLine = "LINE Line 1234.50 -678.25 9000.00 4000.00";
    const std::string strArc = "ARC Line 0.00 0.00 100.00 0.00";
    const std::string strCircle = "CIRCLE Line 1000.00 0.00 100.00 0.00";

    const struct
    {
        const char* pszView;
        double dScale;
        CGPoint ptOrigin;
        POINT ptOffset;
        double dAngle;
    } aViews[] = {
        {"as opened", 0.1, CGPoint(0, 0), {0, 0}, 0.0},
        {"zoomed in on a corner", 1.7, CGPoint(-3325, 3918), {7500, 7500}, 0.0},
        {"zoomed out and scrolled", 0.0371, CGPoint(5000, -2000), {400, -300}, 0.0},
        {"turned", 0.25, CGPoint(800, 600), {120, 80}, 30.0},
    };
    for (const auto& v : aViews) {
        pView->transform.dScaleX = v.dScale;
        pView->transform.ptOrigin = v.ptOrigin;
        pView->transform.ptOffset = v.ptOffset;
        pView->transform.dAngle = v.dAngle;
        for (int nVersion : {0, 1}) {
            SCOPED_TRACE(std::string(v.pszView) + (nVersion == 0 ? ", R12" : ", 2000"));
            // Never measured, as a project exported right after it opened.
            m_pDoc->m_rcArea = CGRect(DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX);
            m_pDoc->vExportDxf("c:\\job\\plan.dxf", nVersion, nullptr);
            const std::string strPlan = strEzdxfPoints(DrivePath("c/job/plan.dxf"));
            EXPECT_NE(strPlan.find(strLine), std::string::npos) << strPlan;
            EXPECT_NE(strPlan.find(strArc), std::string::npos) << strPlan;
            EXPECT_NE(strPlan.find(strCircle), std::string::npos) << strPlan;
            EXPECT_NE(strPlan.find("-2500.00 300.00"), std::string::npos) << "the cassette\n" << strPlan;
            double l = 0, b = 0, r = 0, t = 0;
            const size_t nAt = strPlan.find("extents ");
            ASSERT_NE(nAt, std::string::npos) << strPlan;
            ASSERT_EQ(std::sscanf(strPlan.c_str() + nAt, "extents %lf %lf %lf %lf", &l, &b, &r, &t), 4) << strPlan;
            EXPECT_TRUE(std::isfinite(l) && std::isfinite(b) && std::isfinite(r) && std::isfinite(t)) << strPlan;
            EXPECT_LE(l, -2500.0);
            EXPECT_LE(b, -678.25);
            EXPECT_GE(r, 9000.0);
            EXPECT_GE(t, 4000.0);

            // A part of the plan: what lies inside, where it lies.
            const CGRect rcPart(-500.0, 500.0, 1500.0, -500.0);
            m_pDoc->vExportDxf("c:\\job\\part.dxf", nVersion, &rcPart);
            const std::string strPart = strEzdxfPoints(DrivePath("c/job/part.dxf"));
            EXPECT_NE(strPart.find(strArc), std::string::npos) << strPart;
            EXPECT_NE(strPart.find(strCircle), std::string::npos) << strPart;

            m_pDoc->vExportCassetteDxf(pCassette, "c:\\job\\TKC1.dxf", nVersion);
            const std::string strCassette = strEzdxfPoints(DrivePath("c/job/TKC1.dxf"));
            for (const char* pszCorner : {"-2500.00 300.00", "500.00 300.00", "500.00 2100.00", "-2500.00 2100.00"})
                EXPECT_NE(strCassette.find(pszCorner), std::string::npos) << pszCorner << "\n" << strCassette;
        }
    }
    m_pDoc->pGetDrawingList(0)->RemoveAll();
    pFrame->DestroyWindow();
}

} // namespace kv_docexporttest
