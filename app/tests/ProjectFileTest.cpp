// The project file and the template: what a written project reads back as,
// the header and format number, old formats read through their gates, the
// files the program refuses with their messages, quiet and preview reads.
#include "runtime/tests/DriverTestSupport.h"

#include "app/tests/ProjectBytes.h"
#include "app/tests/UnattendedRuns.h"

#include "app/KapDoc.h"
#include "trussedit/RPieceAr.h"
#include "trussedit/RPlmSettingsData.h"
#include "trussedit/RSepPiece.h"
#include "roof/RPlane.h"
#include "roof/RPlaneAr.h"
#include "truss/Truss.h"
#include "truss/TrussAr.h"
#include "app/ProjectFileHead.h"
#include "app/RProjectData.h"
#include "core/RCircle.h"
#include "drawing/RLine.h"
#include "drawing/RMLine.h"
#include "drawing/RMPoint.h"
#include "core/R3DDrawingObject.h"
#include "drawing/RPolygon.h"
#include "drawing/RRichText.h"
#include "loads/RTrussAuxData.h"
#include "loads/RWindInput.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxMetaFile.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/win32/tests/KvChildRun.h"
#include "roof/RRoofPlane.h"
#include "runtime/WriteLeftovers.h"
#include "walls/RWall.h"
#include "walls/RWallType.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The bytes left unread.
ULONGLONG nRead(CKapDoc& doc, std::vector<BYTE> aBytes)
{
    CMemFile file(aBytes.data(), (UINT)aBytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
    return file.GetLength() - file.GetPosition();
}

// A project file of an old format, laid out as that program wrote it: the
// head by hand, then the document's own sections at that format.
std::vector<BYTE> aOldProject(CKapDoc& doc, short nStamp, short nFormat)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    BYTE abHeader[CRProjectFileHead::nHeaderSize];
    CRProjectFileHead::vMakeHeader("old Roof version -", abHeader);
    ar.Write(abHeader, sizeof(abHeader));
    ar << nStamp;
    if (nFormat < 125)
        ar << doc.eDesignCode;
    if (nFormat >= 222)
        ar << 0;
    if (nFormat >= 323)
        ar << 0;
    if (nFormat >= 431)
        doc.m_asString.Serialize(ar);
    if (nFormat >= 420)
        ar << 0;
    doc.m_nFormatVersion = nFormat;
    doc.vSerializeProjectSettings(ar, false);
    doc.vSerializeBody(ar);
    if (nFormat >= 253)
        ar << doc.m_nPrintOffsetX << doc.m_nPrintOffsetY;
    else if (nFormat >= 120)
        ar << (short)doc.m_nPrintOffsetX << (short)doc.m_nPrintOffsetY;
    ar << (short)-1;
    ar.Close();
    return aBytesOf(file);
}

std::vector<BYTE> aHeadOnly(short nFormat, bool bTemplate)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    BYTE abHeader[CRProjectFileHead::nHeaderSize];
    CRProjectFileHead::vMakeHeader(bTemplate ? "x Roof version x, template." : "x Roof version x -", abHeader);
    ar.Write(abHeader, sizeof(abHeader));
    ar << nFormat;
    ar.Close();
    return aBytesOf(file);
}

// Dimension lines are stored by their own fields, not as objects of any
// class: their arrays carry level marks, kept by the model update for
// their one measured line, marked by their text height.
double dRadiusAt(const CObArray& a, int i)
{
    if (auto* pLine = dynamic_cast<CRMLine*>(a[i]))
        return pLine->m_dTextHeight;
    // Bookmarks are stored by their own fields too, marked by their zoom.
    if (auto* pBookmark = dynamic_cast<CRBookmark*>(a[i]))
        return pBookmark->m_dZoom;
    if (auto* pWall = dynamic_cast<CRWall*>(a[i]))
        return pWall->PntStart.x;
    if (auto* pPiece = dynamic_cast<CRSepPiece*>(a[i]))
        return pPiece->m_dLength;
    return static_cast<CRCircle*>(a[i])->m_dRadius;
}

CObject* pMarked(CKapDoc& doc, CObArray* pArray, double dMark)
{
    // The truss list holds trusses only; their place in the file is checked
    // by their class, what a truss keeps is its record's own concern.
    if (pArray == doc.pGetTrussAr())
    {
        // Each with an id of its own, as saved trusses have: loading gives a
        // truss whose id another holds a new one.
        static int s_nId = 1000;
        auto* pTruss = new CRTruss;
        pTruss->m_nUniqueId = ++s_nId;
        return pTruss;
    }
    // The plane list holds plane outlines only; a manual one keeps its
    // height.
    if (pArray == doc.pGetPlaneAr())
    {
        auto* pPlane = new CRPlaneMan;
        pPlane->m_dHeight = dMark;
        return pPlane;
    }
    // The wall list holds walls only.
    if (pArray == doc.pGetWallAr())
    {
        auto* pWall = new CRWall;
        pWall->PntStart.x = dMark;
        pWall->pWallType = doc.pGetWallTypeAr()->GetAt(0);
        return pWall;
    }
    // The piece list holds loose timber pieces only, marked by their length.
    if (pArray == doc.pGetPieceAr())
    {
        auto* pPiece = new CRSepPiece;
        pPiece->m_dLength = dMark;
        return pPiece;
    }
    if (pArray == doc.pGetBookmarkAr())
    {
        auto* pBookmark = new CRBookmark;
        pBookmark->m_dZoom = dMark;
        return pBookmark;
    }
    if (pArray != doc.pGetMLineAr() && pArray != doc.pGetBackgroundMLineAr())
        return new CRCircle(CGPoint(), dMark);
    static std::vector<std::unique_ptr<CRLine>> s_aMeasured;
    s_aMeasured.push_back(std::make_unique<CRLine>());
    auto* pLine = new CRMLine;
    pLine->vAddMPoint(new CRMPointEnd(new CRIDLine(1, s_aMeasured.back().get())));
    pLine->vMakeLevelIfSingle();
    pLine->m_dTextHeight = dMark;
    return pLine;
}

HENHMETAFILE hPicture(int nWidth)
{
    HDC hdc = CreateEnhMetaFile(nullptr, nullptr, nullptr, nullptr);
    CDC::FromHandle(hdc)->Rectangle(0, 0, nWidth, 10);
    return CloseEnhMetaFile(hdc);
}

// Every object array and drawing list the file carries, each with its own
// circles so that a mixed-up order shows.
struct CModelArrays
{
    explicit CModelArrays(CKapDoc& doc)
        : aArrays{doc.pGetHelpLineAr(),   doc.pGetWallAr(),          doc.pGetPlaneAr(),       doc.pGetTrussAr(),
                  doc.pGetRichTextAr(),   doc.pGetOpeningAr(),       doc.pGetMLineAr(),       doc.pGetSpaceAr(),
                  doc.pGetHelpCircleAr(), doc.pGetPieceAr(),         doc.pGetDetailAr(),      doc.pGetBasicTrussAr(),
                  doc.pGetBookmarkAr(),   doc.pGetCassetteAr(),      doc.pGetLoadAreaAr2(),   doc.pGetLoadAreaAr3(),
                  doc.pGetViewPortAr(),   doc.pGetDeckingComponentAr(), doc.pGetDeckingBoundaryAr(),
                  doc.pGetJoistSOPAr(),   doc.pGetImportedObjectAr(), doc.pGetQuoTrussAr(),   doc.pGetQuoRoofAr(),
                  doc.pGetBackgroundMLineAr()},
          aLists{doc.pGetDrawingList(0), doc.pGetDrawingList(1), doc.pGetBackgroundList()}
    {
    }
    std::vector<CObArray*> aArrays;
    std::vector<CRDrawingObList*> aLists;
};
} // namespace

class ProjectFileTest : public RuntimeDriverTest
{
};

TEST_F(ProjectFileTest, AProjectWrittenInTheCurrentFormatReadsBackWithEveryArrayInOrder)
{
    CKapDoc written;
    CModelArrays arrays(written);
    written.pGetWallTypeAr()->Add(new CRWallType("Outer", 200.0, 0.0, 0.0, 0));
    written.pGetWallTypeAr()->Add(new CRWallType("Inner", 100.0, 0.0, 0.0, 0));
    double dRadius = 1.0;
    for (CObArray* pArray : arrays.aArrays)
        for (int i = 0; i < 2; ++i)
            pArray->Add(pMarked(written, pArray, dRadius++));
    for (CRDrawingObList* pList : arrays.aLists)
        for (int i = 0; i < 2; ++i)
            pList->AddTail(new CRCircle(CGPoint(), dRadius++));
    written.eDesignCode = 4;
    written.vSetCurrentWallType(written.pGetWallTypeAr()->GetAt(1));
    written.m_asString[4] = "J-1041";
    written.m_asDocText[2].Add("third list");
    written.m_asDisplayTexts.Add("display");
    written.m_crDeckingFill = RGB(1, 2, 3);
    written.m_nPrintOffsetX = -70000;
    written.m_nPrintOffsetY = 12;
    written.m_mapTextPairs["b"] = "2";
    written.m_mapTextPairs["a"] = "1";
    written.pGetProjectData()->m_strTemplateName = "Standard";
    written.pGetProjectData()->m_nNextTrussId = 42;
    written.pGetProjectData()->m_bLastFlag = 0;
    written.pGetProjectData()->m_print.strLanguage = "svenska";
    written.pGetProjectData()->m_print.dScale = 62.5;
    written.pGetProjectData()->m_print.strForm[2] = "plan3d.frm";
    for (int i = 0; i < CRProjectData::nPrintSettings; ++i)
        written.pGetProjectData()->m_aPrintSettings[i].nPaperSize = short(60 + i);
    CRPlmSettingsData& plm = *written.pGetPlmSettings();
    plm.m_nRows = 4;
    plm.m_nPlaneColumn = 2;
    plm.m_bTextActive = 0;
    plm.m_strText = "Pick list";
    plm.m_strText2 = "Remark";
    plm.m_aList1.Add("A?B");
    plm.m_aList1.Add("\xA4");
    plm.m_aList2.Add("C");
    // The templates are styles: an outline a command left in them is not stored.
    for (CRPolygon* pTemplate : {written.pGetDefaultPolygon(), static_cast<CRPolygon*>(written.pGetDefault3DDrawingObject())})
    {
        pTemplate->m_aPnts.Add(CGPoint(1, 2));
        pTemplate->m_nLineType = 3;
    }
    const std::vector<BYTE> aBytes = aWrite(written);

    CKapDoc read;
    EXPECT_EQ(nRead(read, aBytes), 0u);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    EXPECT_EQ(read.m_nFormatRead, 589);
    EXPECT_EQ(read.m_nFormatVersion, 589);
    for (CRPolygon* pTemplate : {read.pGetDefaultPolygon(), static_cast<CRPolygon*>(read.pGetDefault3DDrawingObject())})
    {
        EXPECT_EQ(pTemplate->m_aPnts.GetSize(), 0);
        EXPECT_EQ(pTemplate->m_nLineType, 3);
    }
    CModelArrays readArrays(read);
    dRadius = 1.0;
    for (size_t n = 0; n < readArrays.aArrays.size(); ++n)
    {
        SCOPED_TRACE("array " + std::to_string(n));
        ASSERT_EQ(readArrays.aArrays[n]->GetSize(), 2);
        for (int i = 0; i < 2; ++i, ++dRadius)
        {
            if (readArrays.aArrays[n] == read.pGetTrussAr())
                EXPECT_NE(dynamic_cast<CRTruss*>(read.pGetTrussAr()->GetAt(i)), nullptr);
            else if (readArrays.aArrays[n] == read.pGetPlaneAr())
                EXPECT_EQ(static_cast<CRPlane*>(read.pGetPlaneAr()->GetAt(i))->m_dHeight, dRadius);
            else
                EXPECT_EQ(dRadiusAt(*readArrays.aArrays[n], i), dRadius);
        }
    }
    for (size_t n = 0; n < readArrays.aLists.size(); ++n)
    {
        SCOPED_TRACE("list " + std::to_string(n));
        CRDrawingObList* pList = readArrays.aLists[n];
        ASSERT_EQ(pList->GetCount(), 2);
        for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;)
            EXPECT_EQ(static_cast<CRCircle*>(pList->GetNext(pos))->m_dRadius, dRadius++);
    }
    EXPECT_EQ(read.eDesignCode, 4);
    ASSERT_EQ(read.pGetWallTypeAr()->GetSize(), 2);
    EXPECT_EQ(read.pGetCurrentWallType(), read.pGetWallTypeAr()->GetAt(1));
    EXPECT_EQ(read.pGetCurrentWallType()->m_strName, "Inner");
    EXPECT_EQ(read.m_asString.GetSize(), 15);
    EXPECT_EQ(read.m_asString[4], "J-1041");
    ASSERT_EQ(read.m_asDocText[2].GetSize(), 1);
    EXPECT_EQ(read.m_asDocText[2][0], "third list");
    ASSERT_EQ(read.m_asDisplayTexts.GetSize(), 1);
    EXPECT_EQ(read.m_crDeckingFill, RGB(1, 2, 3));
    EXPECT_EQ(read.m_nPrintOffsetX, -70000);
    EXPECT_EQ(read.m_nPrintOffsetY, 12);
    EXPECT_EQ(read.m_mapTextPairs, written.m_mapTextPairs);
    EXPECT_EQ(read.pGetProjectData()->m_strTemplateName, "Standard");
    EXPECT_EQ(read.pGetProjectData()->m_nNextTrussId, 42);
    EXPECT_EQ(read.pGetProjectData()->m_bLastFlag, 0);
    EXPECT_EQ(read.pGetProjectData()->m_bInSerialize, 0);
    EXPECT_EQ(read.pGetProjectData()->m_print.strLanguage, "svenska");
    EXPECT_EQ(read.pGetProjectData()->m_print.dScale, 62.5);
    EXPECT_EQ(read.pGetProjectData()->m_print.strForm[2], "plan3d.frm");
    for (int i = 0; i < CRProjectData::nPrintSettings; ++i)
        EXPECT_EQ(read.pGetProjectData()->m_aPrintSettings[i].nPaperSize, 60 + i) << i;
    const CRPlmSettingsData& plmRead = *read.pGetPlmSettings();
    EXPECT_EQ(plmRead.m_nRows, 4);
    EXPECT_EQ(plmRead.m_nColumns, 3);
    EXPECT_EQ(plmRead.m_nPlaneColumn, 2);
    EXPECT_EQ(plmRead.m_bTextActive, 0);
    EXPECT_EQ(plmRead.m_strText, "Pick list");
    EXPECT_EQ(plmRead.m_strText2, "Remark");
    ASSERT_EQ(plmRead.m_aList1.GetSize(), 2);
    EXPECT_EQ(plmRead.m_aList1[0], "A?B") << "lists of today's files are not converted";
    EXPECT_EQ(plmRead.m_aList1[1], "\xA4");
    ASSERT_EQ(plmRead.m_aList2.GetSize(), 1);
    EXPECT_EQ(plmRead.m_aList2[0], "C");
}

// A dimension line's point refers to a line of the drawing, which a drawing
// list owns. A file that gives the line to no list leaves the point without
// its line instead of with one nobody ever deletes.
// A wall made while the project had no current wall type (a design script's
// walls) is saved, and the project opens again with it and the others whole.
TEST_F(ProjectFileTest, AProjectWithAWallOfNoTypeOpensAgain)
{
    CKapDoc written;
    written.pGetWallTypeAr()->Add(new CRWallType("Outer", 200.0, 0.0, 0.0, 0));
    for (CRWallType* pType : {static_cast<CRWallType*>(nullptr), written.pGetWallTypeAr()->GetAt(0)})
    {
        auto* pWall = new CRWall;
        pWall->PntEnd.x = 4000.0;
        pWall->pWallType = pType;
        written.pGetWallAr()->Add(pWall);
    }
    const std::vector<BYTE> aBytes = aWrite(written);

    CKapDoc read;
    EXPECT_EQ(nRead(read, aBytes), 0u);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
    ASSERT_EQ(read.pGetWallAr()->GetSize(), 2);
    EXPECT_EQ(static_cast<CRWall*>(read.pGetWallAr()->GetAt(0))->pWallType, nullptr);
    EXPECT_EQ(static_cast<CRWall*>(read.pGetWallAr()->GetAt(1))->pWallType, read.pGetWallTypeAr()->GetAt(0));
    EXPECT_EQ(static_cast<CRWall*>(read.pGetWallAr()->GetAt(1))->PntEnd.x, 4000.0);
}

TEST_F(ProjectFileTest, AMeasuredLineThatNoListHoldsIsLetGoWhenRead)
{
    for (const bool bInDrawing : {true, false})
    {
        SCOPED_TRACE(bInDrawing ? "line in the drawing" : "line in no list");
        CKapDoc written;
        auto* pLine = new CRLine;
        pLine->m_ptEnd = CGPoint(2400.0, 0.0);
        std::unique_ptr<CRLine> pLoose;
        if (bInDrawing)
            written.pGetDrawingList(0)->AddTail(pLine);
        else
            pLoose.reset(pLine);
        auto* pMLine = new CRMLine;
        pMLine->vAddMPoint(new CRMPointEnd(new CRIDLine(2, pLine)));
        pMLine->vMakeLevelIfSingle();
        written.pGetMLineAr()->Add(pMLine);
        const std::vector<BYTE> aBytes = aWrite(written);

        CKapDoc read;
        EXPECT_EQ(nRead(read, aBytes), 0u);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        ASSERT_EQ(read.pGetMLineAr()->GetSize(), 1);
        auto* pReadMLine = static_cast<CRMLine*>(read.pGetMLineAr()->GetAt(0));
        ASSERT_EQ(pReadMLine->m_MPointAr.GetSize(), 1);
        CRID* pRef = static_cast<CRMPoint*>(pReadMLine->m_MPointAr[0])->pGetRef(1);
        ASSERT_NE(pRef, nullptr);
        if (bInDrawing)
        {
            ASSERT_EQ(read.pGetDrawingList(0)->GetCount(), 1);
            EXPECT_EQ(pRef->pGetObject(), read.pGetDrawingList(0)->GetHead());
            CGPoint pt;
            EXPECT_EQ(pRef->GetPnt(pt).x, 2400.0);
        }
        else
        {
            EXPECT_EQ(pRef->pGetObject(), nullptr);
            EXPECT_FALSE(pRef->bIsValid());
        }
        read.DeleteContents();
        written.DeleteContents();
    }
}

// The infill keys a truss carries in the file stand in for its infill
// sections only while the project is read: after that the sections as laid
// decide, so a truss whose old key no other truss of its mark shares is not
// kept on a design file of its own for ever.
TEST_F(ProjectFileTest, TheInfillAndOpeningKeysReadWithTheTrussesAreGoneOnceTheProjectIsRead)
{
    CKapDoc written;
    auto* pKeyed = new CRTruss;
    pKeyed->m_nUniqueId = 2001;
    pKeyed->m_aStoredInfill.Add(2);
    pKeyed->m_aStoredOpeningDist.Add(1234.0);
    auto* pPlain = new CRTruss;
    pPlain->m_nUniqueId = 2002;
    written.pGetTrussAr()->Add(pKeyed);
    written.pGetTrussAr()->Add(pPlain);
    ASSERT_TRUE(pKeyed->bInfillDiffers(*pPlain)) << "the written keys tell the two apart";
    const std::vector<BYTE> aBytes = aWrite(written);

    CKapDoc read;
    EXPECT_EQ(nRead(read, aBytes), 0u);
    ASSERT_EQ(read.pGetTrussAr()->GetSize(), 2);
    const CRTruss* pRead = read.pGetTrussAr()->pGetTruss(0);
    EXPECT_EQ(pRead->m_aStoredInfill.GetSize(), 0);
    EXPECT_EQ(pRead->m_aStoredOpeningDist.GetSize(), 0);
    EXPECT_FALSE(pRead->bInfillDiffers(*read.pGetTrussAr()->pGetTruss(1))) << "neither bounds an infill section";
}

TEST_F(ProjectFileTest, HeaderTextAndFormatNumberFollowTheSaveInVersionAndTheViewerFlag)
{
    struct Case
    {
        int nSaveInVersion;
        BYTE bViewer;
        short nFormat;
        const char* pszHeader;
    } cases[] = {
        {0, 0, 589, "589 Roof version 25.231.0 -"},
        {0, 1, 589, "589 Halvaro version 25.231.0 -"},
        {99, 0, 589, "589 Roof version 25.231.0 -"},
        {22, 0, 579, "579 Roof version 25.231.0 -> 25.212 -"},
        {14, 0, 468, "468 Roof version 25.231.0 -> 2014 R1 -"},
        {1, 0, 262, "262 Roof version 25.231.0 -> 7.00 -"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszHeader);
        CKapDoc doc;
        doc.vUpdateSaveInVersion(c.nSaveInVersion);
        doc.pGetProjectData()->m_bViewerWritten = c.bViewer;
        const std::vector<BYTE> aBytes = aWrite(doc);
        ASSERT_GT(aBytes.size(), 82u);
        const size_t nText = std::strlen(c.pszHeader);
        EXPECT_EQ(std::string((const char*)aBytes.data(), nText), c.pszHeader);
        EXPECT_EQ(aBytes[nText], 0x1A);
        for (size_t i = nText + 1; i < 80; ++i)
            ASSERT_EQ(aBytes[i], 0) << i;
        EXPECT_EQ(short(aBytes[80] | (aBytes[81] << 8)), c.nFormat);
        EXPECT_EQ(doc.m_nFormatVersion, c.nFormat);

        CKapDoc read;
        EXPECT_EQ(nRead(read, aBytes), 0u);
        EXPECT_EQ(read.m_nFormatVersion, c.nFormat);
    }
}

// Formats up to 468 knew plain texts only: a rich text goes out as the plain
// text it shows and comes back as a rich text again, at its place, on its
// layer; a rich text with nothing to show is left out.
TEST_F(ProjectFileTest, RichTextsGoThroughOlderFormatsAsPlainTextsAndComeBackRich)
{
    const struct
    {
        int nSaveInVersion;
        short nFormat;
        bool bPlainInFile;
    } cases[] = {{1, 262, true}, {14, 468, true}, {15, 474, false}, {0, 589, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nFormat);
        CKapDoc doc;
        doc.vUpdateSaveInVersion(c.nSaveInVersion);
        auto* pNote = new RichText;
        pNote->m_strRtf = RichText::strDefaultRtf("Ridge note");
        pNote->m_aStyles.push_back(RichTextStyle{"Arial", 1, 0, 0, RGB(0, 0, 0), 340.0});
        pNote->m_aLines.emplace_back();
        pNote->m_aLines[0].aRuns.push_back(RichTextRun{0, 0.0, 0.0, "Ridge note"});
        pNote->m_ptAnchor = CGPoint(100.0, 200.0);
        pNote->m_dHeight = 250.0;
        pNote->vSetLayer(3);
        doc.pGetRichTextAr()->Add(pNote);
        doc.pGetRichTextAr()->Add(new RichText);
        std::vector<BYTE> aBytes = aWrite(doc);
        const std::string strBytes(aBytes.begin(), aBytes.end());
        EXPECT_EQ(strBytes.find("CRText") != std::string::npos, c.bPlainInFile);
        EXPECT_EQ(strBytes.find("RichText") != std::string::npos, !c.bPlainInFile);

        CKapDoc read;
        EXPECT_EQ(nRead(read, aBytes), 0u);
        EXPECT_EQ(read.pGetTextAr()->GetSize(), 0) << "the plain texts read are gone";
        ASSERT_EQ(read.pGetRichTextAr()->GetSize(), c.bPlainInFile ? 1 : 2);
        auto* pBack = dynamic_cast<RichText*>(read.pGetRichTextAr()->GetAt(0));
        ASSERT_NE(pBack, nullptr);
        EXPECT_NE(pBack->m_strRtf.Find("Ridge note"), -1) << (LPCTSTR)pBack->m_strRtf;
        EXPECT_EQ(pBack->m_ptAnchor.x, 100.0);
        EXPECT_EQ(pBack->m_ptAnchor.y, 200.0);
        EXPECT_EQ(pBack->m_dHeight, 250.0);
        EXPECT_EQ(pBack->nGetLayer(), 3);
    }
}

// The British code's wind calculator keeps its inputs in the settings
// section; other codes store none there, and what follows reads in place.
TEST_F(ProjectFileTest, TheBritishCodesWindInputsAreStoredInTheSettingsWithTheirFormatGates)
{
    const struct
    {
        int nSaveInVersion;
        size_t nRecordBytes;
    } cases[] = {{1, 52}, {12, 82}, {0, 82}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nRecordBytes);
        size_t anSizes[2] = {};
        for (int n = 0; n < 2; ++n)
        {
            CKapDoc doc;
            doc.vUpdateSaveInVersion(c.nSaveInVersion);
            doc.eDesignCode = n == 0 ? 3 : 102;
            doc.pGetWindInput()->m_fBasicSpeed = 23.5f;
            doc.pGetWindInput()->m_nTerrainKind = 2;
            doc.m_nPrintOffsetX = -30;
            std::vector<BYTE> aBytes = aWrite(doc);
            anSizes[n] = aBytes.size();
            CKapDoc read;
            EXPECT_EQ(nRead(read, aBytes), 0u);
            EXPECT_EQ(read.eDesignCode, doc.eDesignCode);
            EXPECT_EQ(read.pGetWindInput()->m_fBasicSpeed, 23.5f);
            EXPECT_EQ(read.pGetWindInput()->m_nTerrainKind, 2);
            EXPECT_EQ(read.m_nPrintOffsetX, -30);
        }
        EXPECT_EQ(anSizes[0] - anSizes[1], c.nRecordBytes);
    }
}

TEST_F(ProjectFileTest, OldFormatsReadThroughTheirGatesAndSharedNumbersAreRemapped)
{
    // Writers need only cover the formats the program saves in (262 on);
    // from 244 on every record class writes what its readers expect.
    struct Case
    {
        short nStamp;
        short nFormat;
    } cases[] = {{244, 244}, {253, 253}, {300, 300}, {323, 323}, {420, 420}, {431, 431}, {449, 449},
                 {451, 451}, {468, 468}, {469, 469}, {499, 499}, {500, 500}, {576, 576}, {588, 584}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nStamp);
        CKapDoc written;
        written.eDesignCode = 3;
        written.m_asString[0] = "Barn";
        written.pGetHelpLineAr()->Add(new CRCircle(CGPoint(), 7.0));
        written.pGetSpaceAr()->Add(new CRCircle(CGPoint(), 8.0));
        written.m_nPrintOffsetX = -30;
        written.pGetPlmSettings()->m_nRows = 5;
        written.pGetPlmSettings()->m_strText = "Text";
        written.pGetPlmSettings()->m_strText2 = "Second";
        written.pGetPlmSettings()->m_aList1.Add("a, b?c");
        written.pGetPlmSettings()->m_aList2.Add("d");
        // The project's default rim joist is stored from 460 on; the floor
        // truss default is stored by no format here.
        written.pGetRimJoistDefaults()->m_dDepth = 300.0;
        written.pGetRimJoistDefaults()->m_nLinkType[1] = 3;
        written.pGetFloorTrussDefaults()->m_dDepth = 250.0;
        const std::vector<BYTE> aBytes = aOldProject(written, c.nStamp, c.nFormat);

        CKapDoc read;
        EXPECT_EQ(nRead(read, aBytes), 0u);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        EXPECT_EQ(read.m_nFormatRead, c.nStamp);
        EXPECT_EQ(read.m_nFormatVersion, c.nFormat);
        EXPECT_EQ(read.eDesignCode, 3);
        EXPECT_EQ(read.m_asString[0], "Barn");
        ASSERT_EQ(read.pGetHelpLineAr()->GetSize(), 1);
        EXPECT_EQ(dRadiusAt(*read.pGetHelpLineAr(), 0), 7.0);
        ASSERT_EQ(read.pGetSpaceAr()->GetSize(), 1);
        EXPECT_EQ(dRadiusAt(*read.pGetSpaceAr(), 0), 8.0);
        EXPECT_EQ(read.m_nPrintOffsetX, -30);
        EXPECT_EQ(read.m_nDisplayUnit, 1000);
        // The pick-list settings sit among the arrays: what follows them
        // reads in place, and lists of files before 366 get the newer
        // separators.
        const CRPlmSettingsData& plm = *read.pGetPlmSettings();
        EXPECT_EQ(plm.m_nRows, 5);
        EXPECT_EQ(plm.m_strText, "Text");
        EXPECT_EQ(plm.m_strText2, c.nFormat >= 247 ? "Second" : "");
        ASSERT_EQ(plm.m_aList1.GetSize(), 1);
        EXPECT_EQ(plm.m_aList1[0], c.nFormat < 366 ? "a?b\xA4" "c" : "a, b?c");
        ASSERT_EQ(plm.m_aList2.GetSize(), 1);
        EXPECT_EQ(plm.m_aList2[0], "d");
        EXPECT_EQ(read.pGetRimJoistDefaults()->m_dDepth, c.nFormat >= 460 ? 300.0 : 219.0);
        EXPECT_EQ(read.pGetRimJoistDefaults()->m_nLinkType[1], c.nFormat >= 460 ? 3 : 1);
        EXPECT_EQ(read.pGetFloorTrussDefaults()->m_dDepth, 400.0);
    }

    // Older numbers are accepted too; 140 is read as 139.
    for (short nStamp : {116, 124, 140})
    {
        SCOPED_TRACE(nStamp);
        CKapDoc preview;
        preview.m_nPreviewMode = 1;
        // From 125 on the code lies beyond what a preview reads: the new
        // document's own code stays.
        const short nNewDocCode = preview.eDesignCode;
        std::vector<BYTE> aBytes = aHeadOnly(nStamp, false);
        if (nStamp < 125)
            aBytes.insert(aBytes.end(), {6, 0});
        EXPECT_EQ(nRead(preview, aBytes), 0u);
        EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
        EXPECT_EQ(preview.m_nFormatVersion, nStamp == 140 ? 139 : nStamp);
        EXPECT_EQ(preview.eDesignCode, nStamp < 125 ? 6 : nNewDocCode);
    }
}

// Before format 239 lines and construction circles were sections of their
// own. Reading such a body makes them drawing objects of the project read,
// whether or not a window shows it yet: File > Open reads before the new
// window is active.
TEST_F(ProjectFileTest, OldLinesAndCirclesOfBodiesBefore239BecomeDrawingObjectsWithoutAView)
{
    CKapDoc written;
    written.m_asString[0] = "Shed";
    CRLineAr aOldLines;
    auto* pLine = new CRLine;
    pLine->m_ptEnd = CGPoint(2400.0, 0.0);
    aOldLines.Add(pLine);
    CObArray aOldCircles;
    aOldCircles.Add(new CRCircle(CGPoint(), 450.0));
    // The body of format 161 with the two old sections, in the order that
    // program wrote it; every other section is the document's own.
    const short nFormat = 161;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &written;
        written.m_nFormatVersion = nFormat;
        written.pGetHelpLineAr()->Serialize(ar);
        written.pGetWallAr()->Serialize(ar);
        CRPlaneAr::vSerializeList(*written.pGetPlaneAr(), ar);
        written.pGetRoofPlaneAr()->Serialize(ar);
        written.pGetTrussAr()->Serialize(ar);
        aOldLines.Serialize(ar);
        written.pGetTextAr()->Serialize(ar);
        vSerializeMLines(ar, *written.pGetMLineAr());
        written.m_asString.Serialize(ar);
        written.pGetSpaceAr()->Serialize(ar);
        written.pGetHelpCircleAr()->Serialize(ar);
        written.pGetPieceAr()->Serialize(ar);
        written.pGetProjectData()->m_aPrintSettings[0].Serialize(ar);
        written.pGetDetailAr()->Serialize(ar);
        written.pGetBasicTrussAr()->Serialize(ar);
        written.pGetBookmarkAr()->Serialize(ar);
        aOldCircles.Serialize(ar);
        written.m_asDocText[0].Serialize(ar);
        ar.Close();
    }
    for (CObArray* pOld : {static_cast<CObArray*>(&aOldLines), &aOldCircles})
        for (INT_PTR i = 0; i < pOld->GetSize(); ++i)
            delete pOld->GetAt(i);
    std::vector<BYTE> aBytes = aBytesOf(file);

    CKapDoc read;
    read.m_nFormatVersion = nFormat;
    CMemFile in(aBytes.data(), (UINT)aBytes.size());
    {
        CArchive ar(&in, CArchive::load);
        ar.m_pDocument = &read;
        read.vSerializeBody(ar);
        ar.Close();
    }
    EXPECT_EQ(in.GetPosition(), in.GetLength());
    EXPECT_EQ(read.m_asString[0], "Shed");
    EXPECT_EQ(read.pGetDrawingList(0)->GetCount(), 0);
    CRDrawingObList& lstOver = *read.pGetDrawingList(1);
    ASSERT_EQ(lstOver.GetCount(), 2);
    auto* pReadLine = dynamic_cast<CRLine*>(lstOver.GetHead());
    ASSERT_NE(pReadLine, nullptr);
    EXPECT_EQ(pReadLine->m_ptEnd.x, 2400.0);
    auto* pReadCircle = dynamic_cast<CRCircle*>(lstOver.GetTail());
    ASSERT_NE(pReadCircle, nullptr);
    EXPECT_EQ(pReadCircle->m_dRadius, 450.0);
    read.DeleteContents();
}

TEST_F(ProjectFileTest, FilesTheProgramCannotReadAreRefusedWithTheirMessages)
{
    struct Case
    {
        const char* pszName;
        short nFormat;
        bool bTemplate;
        int bQuiet;
        const char* pszMessage;  // null: no message
    } cases[] = {
        {"project 115", 115, false, 0, "Old format. Cannot load file."},
        {"quiet project 115", 115, false, 1, nullptr},
        {"project 590", 590, false, 0,
         "This project is created in a newer version and cannot be read. Do you want to download the latest version "
         "of Halvaro?"},
        {"quiet project 590", 590, false, 1,
         "This project is created in a newer version and cannot be read. Do you want to download the latest version "
         "of Halvaro?"},
        {"template 0", 0, true, 0, "Old format. Cannot load file."},
        {"quiet template 0", 0, true, 1, nullptr},
        {"template 590", 590, true, 0, "New format. Cannot load file."},
        {"quiet template 590", 590, true, 1, "New format. Cannot load file."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        if (c.pszMessage != nullptr)
            CKvTestDriver::AnswerMessageBox(c.pszMessage, IDNO);
        CKapDoc doc;
        doc.eDesignCode = 7;
        doc.m_bProjectReader = c.bTemplate ? 0 : 1;
        doc.m_bQuiet = c.bQuiet;
        EXPECT_EQ(nRead(doc, aHeadOnly(c.nFormat, c.bTemplate)), 0u);
        const auto& shown = CKvTestDriver::MessageBoxes();
        ASSERT_EQ(shown.size(), c.pszMessage != nullptr ? 1u : 0u);
        if (c.pszMessage != nullptr)
        {
            EXPECT_EQ(shown[0].strText, c.pszMessage);
        }
        EXPECT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
        // Only the newer-version question takes the design code away.
        EXPECT_EQ(doc.eDesignCode, c.nFormat == 590 && !c.bTemplate ? 0 : 7);
    }
}

// A zip archive read as a project or template (a viewer package's backup
// copy, listed by the project search) is refused as unreadable: the bytes
// where a project keeps its format must not ask for a newer program, whose
// Yes would end this one.
TEST_F(ProjectFileTest, AZipArchiveIsNoProjectFileFromANewerVersion)
{
    const char* const pszReadError =
        "An error has occurred when reading the project. Some information can be missing and could therefore "
        "cause instability.";
    struct Case
    {
        const char* pszName;
        bool bTemplate;
        int bQuiet;
        BYTE bThird, bFourth;  // the zip signature after "PK"
    } cases[] = {
        {"project", false, 0, 3, 4},
        {"quiet project", false, 1, 3, 4},
        {"template", true, 0, 3, 4},
        {"empty archive as a project", false, 0, 5, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKvTestDriver::Reset();
        std::vector<BYTE> aBytes(200, 0);
        aBytes[0] = 'P';
        aBytes[1] = 'K';
        aBytes[2] = c.bThird;
        aBytes[3] = c.bFourth;
        // Where a project keeps its format: 2000 here, newer than any.
        aBytes[80] = 0xD0;
        aBytes[81] = 0x07;
        if (!c.bQuiet)
            CKvTestDriver::AnswerMessageBox(pszReadError, IDOK);
        CKapDoc doc;
        doc.eDesignCode = 7;
        doc.m_bProjectReader = c.bTemplate ? 0 : 1;
        doc.m_bQuiet = c.bQuiet;
        nRead(doc, aBytes);
        const auto& shown = CKvTestDriver::MessageBoxes();
        ASSERT_EQ(shown.size(), c.bQuiet ? 0u : 1u);
        if (!c.bQuiet)
        {
            EXPECT_EQ(shown[0].strText, pszReadError);
        }
        EXPECT_EQ(doc.eDesignCode, 7);
        EXPECT_EQ(doc.pGetWallTypeAr()->GetSize(), 0);
    }
}

// A quiet run, a test run or a folder batch goes on past a file it cannot
// read, with nobody asked: the file is refused as it is with an answer.
TEST_F(ProjectFileTest, ARunNobodyWatchesRefusesAnUnreadableFileWithoutABox)
{
    const struct
    {
        const char* pszName;
        short nFormat;
        bool bTemplate;
    } cases[] = {{"project 115", 115, false}, {"project 590", 590, false}, {"template 0", 0, true},
                 {"template 590", 590, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<CKapDoc> pDoc;
        vForEachUnattendedRun(
            [&] {
                pDoc = std::make_unique<CKapDoc>();
                pDoc->eDesignCode = 7;
                pDoc->m_bProjectReader = c.bTemplate ? 0 : 1;
                EXPECT_EQ(nRead(*pDoc, aHeadOnly(c.nFormat, c.bTemplate)), 0u);
            },
            [&] {
                EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
                EXPECT_EQ(pDoc->pGetWallTypeAr()->GetSize(), 0);
                EXPECT_EQ(pDoc->eDesignCode, c.nFormat == 590 && !c.bTemplate ? 0 : 7);
            });
    }
}

TEST_F(ProjectFileTest, QuietAndPreviewReadsStopEarly)
{
    CKapDoc written;
    written.eDesignCode = 5;
    written.m_asString[1] = "Text 2";
    written.pGetWallTypeAr()->Add(new CRWallType("Outer", 200.0, 0.0, 0.0, 0));
    written.pGetHelpLineAr()->Add(new CRCircle(CGPoint(), 7.0));
    written.pGetFileHead()->vSetPreview(0, hPicture(40));
    written.pGetFileHead()->vSetPreview(1, hPicture(20));
    const std::vector<BYTE> aCurrent = aWrite(written);
    const std::vector<BYTE> aOld = aOldProject(written, 300, 300);

    // Preview mode 1: up to the design code, with both pictures kept. The
    // pictures are made as the file is written: without a plan window there
    // are none, and the ones the head held before are not stored again.
    CKapDoc preview;
    preview.m_nPreviewMode = 1;
    nRead(preview, aCurrent);
    EXPECT_EQ(preview.eDesignCode, 5);
    EXPECT_EQ(preview.pGetWallTypeAr()->GetSize(), 0);
    EXPECT_EQ(preview.pGetHelpLineAr()->GetSize(), 0);
    EXPECT_EQ(preview.pGetFileHead()->hTakePreview(0), nullptr);
    EXPECT_EQ(preview.pGetFileHead()->hTakePreview(1), nullptr);

    // Any other preview mode: the settings, but no body.
    CKapDoc settingsOnly;
    settingsOnly.m_nPreviewMode = 2;
    nRead(settingsOnly, aCurrent);
    EXPECT_EQ(settingsOnly.pGetWallTypeAr()->GetSize(), 1);
    EXPECT_EQ(settingsOnly.pGetHelpLineAr()->GetSize(), 0);

    // A normal read skips the pictures.
    CKapDoc normal;
    EXPECT_EQ(nRead(normal, aCurrent), 0u);
    EXPECT_EQ(normal.pGetFileHead()->hTakePreview(0), nullptr);

    // Quiet: a current file stops after the job texts of its head, an old
    // one after those of its body.
    CKapDoc quiet;
    quiet.m_bQuiet = 1;
    nRead(quiet, aCurrent);
    EXPECT_EQ(quiet.m_asString[1], "Text 2");
    EXPECT_EQ(quiet.pGetWallTypeAr()->GetSize(), 0);
    CKapDoc quietOld;
    quietOld.m_bQuiet = 1;
    nRead(quietOld, aOld);
    EXPECT_EQ(quietOld.m_asString[1], "Text 2");
    EXPECT_EQ(quietOld.pGetWallTypeAr()->GetSize(), 1);
    EXPECT_EQ(quietOld.pGetHelpLineAr()->GetSize(), 1);
    EXPECT_EQ(quietOld.pGetSpaceAr()->GetSize(), 0);
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

TEST_F(ProjectFileTest, ADamagedFileIsReportedOnceUnlessTheReadIsQuiet)
{
    CKapDoc written;
    written.pGetHelpLineAr()->Add(new CRCircle(CGPoint(), 7.0));
    std::vector<BYTE> aBytes = aWrite(written);
    // The print offset and the wall type index are missing.
    aBytes.resize(aBytes.size() - 10);

    CKvTestDriver::AnswerMessageBox(64715, IDOK);
    CKapDoc read;
    nRead(read, aBytes);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              "An error has occurred when reading the project. Some information can be missing and could therefore "
              "cause instability.");
    // What was read before the damage stays.
    EXPECT_EQ(read.pGetHelpLineAr()->GetSize(), 1);

    CKvTestDriver::Reset();
    CKapDoc quiet;
    quiet.m_bQuiet = 1;
    nRead(quiet, std::vector<BYTE>(aBytes.begin(), aBytes.begin() + 60));
    EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
}

// A run nobody watches passes over a damaged project without the box; what
// was read before the damage stays, as it does for a person.
TEST_F(ProjectFileTest, ARunNobodyWatchesPassesOverADamagedProjectWithoutABox)
{
    CKapDoc written;
    written.pGetHelpLineAr()->Add(new CRCircle(CGPoint(), 7.0));
    std::vector<BYTE> aBytes = aWrite(written);
    aBytes.resize(aBytes.size() - 10);
    std::unique_ptr<CKapDoc> pRead;
    vForEachUnattendedRun(
        [&] {
            pRead = std::make_unique<CKapDoc>();
            nRead(*pRead, aBytes);
        },
        [&] {
            EXPECT_TRUE(CKvTestDriver::MessageBoxes().empty());
            EXPECT_EQ(pRead->pGetHelpLineAr()->GetSize(), 1);
        });
}

TEST_F(ProjectFileTest, TemplatesKeepSettingsWallTypeAndJobTextsInTheirStoredOrder)
{
    CKapDoc written;
    written.m_bProjectReader = 0;
    written.eDesignCode = 2;
    written.pGetWallTypeAr()->Add(new CRWallType("Outer", 200.0, 0.0, 0.0, 0));
    written.vSetCurrentWallType(written.pGetWallTypeAr()->GetAt(0));
    for (int i = 0; i < 15; ++i)
        written.m_asString[i].Format("job %d", i);
    written.SetModifiedFlag(TRUE);
    const std::vector<BYTE> aBytes = aWrite(written);
    EXPECT_FALSE(written.IsModified());
    const char* pszHeader = "589 Roof version 25.231.0, template.";
    EXPECT_EQ(std::string((const char*)aBytes.data(), std::strlen(pszHeader)), pszHeader);
    EXPECT_EQ(short(aBytes[80] | (aBytes[81] << 8)), 589);

    // The job-text map closes the file: its count, then the keys in the
    // order the map's buckets give.
    std::vector<int> aKeys;
    {
        CKapDoc probe;
        probe.m_asString.Copy(written.m_asString);
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        probe.vSerializeJobTexts(ar);
        ar.Close();
        const std::vector<BYTE> aMap = aBytesOf(file);
        ASSERT_GE(aBytes.size(), aMap.size());
        EXPECT_TRUE(std::equal(aMap.begin(), aMap.end(), aBytes.end() - (long)aMap.size()));
        CMemFile in((BYTE*)aMap.data(), (UINT)aMap.size());
        CArchive arIn(&in, CArchive::load);
        const DWORD_PTR nCount = arIn.ReadCount();
        for (DWORD_PTR i = 0; i < nCount; ++i)
        {
            int nKey = 0;
            CString strText;
            arIn >> nKey >> strText;
            aKeys.push_back(nKey);
        }
    }
    EXPECT_EQ(aKeys, (std::vector<int>{0, 10, 3, 6, 9, 2, 5, 8, 1, 11, 4, 7}));

    CKapDoc read;
    read.m_bProjectReader = 0;
    EXPECT_EQ(nRead(read, aBytes), 0u);
    EXPECT_EQ(read.eDesignCode, 2);
    ASSERT_EQ(read.pGetWallTypeAr()->GetSize(), 1);
    EXPECT_EQ(read.pGetCurrentWallType(), read.pGetWallTypeAr()->GetAt(0));
    EXPECT_EQ(read.m_asString[11], "job 11");
    EXPECT_EQ(read.m_asString[12], "");

    // The oldest template format is not refused: its settings are read
    // (here there are none, which is a damaged file).
    CKvTestDriver::AnswerMessageBox(64715, IDOK);
    CKapDoc oldest;
    oldest.m_bProjectReader = 0;
    nRead(oldest, aHeadOnly(1, true));
    EXPECT_EQ(oldest.m_nFormatVersion, 1);
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_NE(CKvTestDriver::MessageBoxes()[0].strText.Find("reading the project"), -1);
}

TEST_F(ProjectFileTest, TemplateFilesAreWrittenAndReadByPath)
{
    std::filesystem::create_directories(DrivePath("c/templates"));
    CKapDoc written;
    written.m_bProjectReader = 0;
    written.eDesignCode = 9;
    written.vLoadSaveTemplate("C:\\templates\\std.kqt", 1);
    ASSERT_TRUE(std::filesystem::exists(DrivePath("c/templates/std.kqt")));
    // Written beside the old file, which it then replaced.
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/templates") / (LPCTSTR)strInTheMakingName("std.kqt", "part")));

    CKapDoc read;
    read.m_bProjectReader = 0;
    read.vLoadSaveTemplate("C:\\templates\\std.kqt", 0);
    EXPECT_EQ(read.eDesignCode, 9);

    // A file that cannot be opened gets the framework's report of it, and
    // nothing is read.
    static std::vector<CString> s_reports;
    s_reports.clear();
    KvSetReportErrorHook([](LPCTSTR lpszText, UINT) {
        s_reports.push_back(lpszText);
        return IDOK;
    });
    CKapDoc missing;
    missing.eDesignCode = 1;
    missing.vLoadSaveTemplate("C:\\templates\\missing.kqt", 0);
    KvSetReportErrorHook([](LPCTSTR lpszText, UINT nType) { return AfxMessageBox(lpszText, nType); });
    EXPECT_EQ(missing.eDesignCode, 1);
    ASSERT_EQ(s_reports.size(), 1u);
    EXPECT_NE(s_reports[0].Find("missing.kqt"), -1);

    // A template that cannot be written where it is built leaves the old
    // one as it was.
    const std::string strOld = ReadHostFile(DrivePath("c/templates/std.kqt"));
    const std::filesystem::path inTheMaking = DrivePath("c/templates") / (LPCTSTR)strInTheMakingName("std.kqt", "part");
    std::filesystem::create_directories(inTheMaking / "blocked");
    s_reports.clear();
    KvSetReportErrorHook([](LPCTSTR lpszText, UINT) {
        s_reports.push_back(lpszText);
        return IDOK;
    });
    written.eDesignCode = 3;
    written.vLoadSaveTemplate("C:\\templates\\std.kqt", 1);
    KvSetReportErrorHook([](LPCTSTR lpszText, UINT nType) { return AfxMessageBox(lpszText, nType); });
    EXPECT_EQ(s_reports.size(), 1u);
    EXPECT_EQ(ReadHostFile(DrivePath("c/templates/std.kqt")), strOld);
    std::filesystem::remove_all(inTheMaking);

    // A disk that fills while the template is written (the file-size limit)
    // is a failed save that says which file and why, where it used to end
    // the program; the old template stays and nothing is left beside it.
    ASSERT_GT(strOld.size(), 600u);
    const std::string strTold = kvchildrun::RunInChild({512, false}, [&] {
        CKvTestDriver::Reset();
        CKvTestDriver::AnswerMessageBox("", IDOK);
        written.vLoadSaveTemplate("C:\\templates\\std.kqt", 1);
        std::string str;
        for (const KvShownMessageBox& box : CKvTestDriver::MessageBoxes())
            str += std::string((LPCTSTR)box.strText) + "|";
        return str;
    });
    EXPECT_EQ(strTold, "Disk full while accessing C:\\templates\\std.kqt.|");
    EXPECT_EQ(ReadHostFile(DrivePath("c/templates/std.kqt")), strOld);
    EXPECT_FALSE(std::filesystem::exists(DrivePath("c/templates") / (LPCTSTR)strInTheMakingName("std.kqt", "part")));
}
