// PDF output names per output kind: the program settings for the print
// language first, then the project's language file, then the kind's key
// name; sheet numbers and the extension are added on reading only.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "printing/PdfHandler.h"
#include "printing/PdfOutput.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Covers how PDF output gets its names, printer and folder, with small INI files on the test
// drives as input. The project is registered as the forced document, so that functions taking no
// document, such as strGetOutputName, work on it. A test writes its settings first and then asks,
// and a later write counts from the next question on. Names are stored per print language, and
// folders come from the project's job folder.
class PdfOutputTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vSetForcedDoc(&m_doc);
    }
    void TearDown() override
    {
        // m_doc is a member of the fixture, so its address is withdrawn before the object goes.
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    CKapDoc m_doc;
};

} // namespace

TEST_F(PdfOutputTest, NamesComeFromTheSettingsTheLanguageFileOrTheKey)
{
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[PDF_deu]\r\n3D=Modell\r\n");
    // The language files are in the program's system folder.
    WriteHostFile(DrivePath("c/kap/sys/lang_deu.int"), "[PDF]\r\nLayout=Grundriss\r\n3D=Ansicht\r\n");
    m_doc.pGetProjectData()->m_print.strLanguage = "deu";
    struct SCase
    {
        int nKind;
        bool bExt;
        int nSheet;
        const char* pszName;
    };
    // Kind 3 is named in both files and the settings win: Modell, not Ansicht. Kind 1 is in the
    // language file alone and kind 4 in neither, so its key serves. Sheet 2 adds -2 before the
    // extension, sheet 0 adds nothing, and kind 7 has an empty name.
    const SCase cases[] = {
        {1, false, 0, "Grundriss"},
        {1, true, 2, "Grundriss-2.pdf"},
        {3, true, 0, "Modell.pdf"},
        {4, false, 0, "BatchedCutting"},
        {7, false, 0, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        CString strName;
        EXPECT_EQ(strGetOutputName(c.nKind, false, c.bExt, strName, c.nSheet), CString(c.pszName));
        EXPECT_EQ(strName, CString(c.pszName));
    }

    CString strName = "Plan";
    // True as second argument stores the name. The sheet number 3 and the extension asked for here
    // must stay out of what is stored.
    strGetOutputName(1, true, true, strName, 3);
    EXPECT_EQ(strName, CString("Plan"));
    // Emptied so that Plan can come back only from what was stored.
    strName.Empty();
    EXPECT_EQ(strGetOutputName(1, false, false, strName, 0), CString("Plan"));
    // Another language keeps names of its own.
    m_doc.pGetProjectData()->m_print.strLanguage = "eng";
    // Plan was stored for deu; eng has no name in either file, so the key serves.
    EXPECT_EQ(strGetOutputName(1, false, false, strName, 0), CString("Layout"));
}

TEST_F(PdfOutputTest, ThePdfPrinterIsTheDesignProgramsSetting)
{
    // Without a setting the installed PDFCreator driver is found.
    EXPECT_TRUE(bHasPdfPrinter());
    EXPECT_EQ(strGetPdfPrinter(), CString("PDFCreator,PDFCreator,PDFCreator:"));
    EXPECT_TRUE(bIsPdfCreator());
    WriteHostFile(DrivePath("c/settings/STELMARK.INI"), "[PRINTER]\r\nPDFPrinter=Microsoft Print to PDF,winspool,PORTPROMPT:\r\n");
    // The answer must follow the file as it now stands; a printer remembered from the first
    // question would fail here.
    EXPECT_EQ(strGetPdfPrinter(), CString("Microsoft Print to PDF,winspool,PORTPROMPT:"));
    EXPECT_FALSE(bIsPdfCreator());
    WriteHostFile(DrivePath("c/settings/STELMARK.INI"), "[PRINTER]\r\nPDFPrinter=PDFCreator,PDFCreator,PDFCreator:\r\n");
    EXPECT_TRUE(bHasPdfPrinter());
    EXPECT_EQ(strGetPdfPrinter(), CString("PDFCreator,PDFCreator,PDFCreator:"));
}

TEST_F(PdfOutputTest, TheDesignProgramLearnsTheViewerFolderWithSingleBackslashes)
{
    WriteHostFile(DrivePath("c/settings/KapViewer.ini"), "[PDF]\r\nOutputPath=%p\\Pdf\r\n");
    struct SCase
    {
        const char* pszJobFolder;
        const char* pszHostZqi;
    };
    // A package's unpack folder is kept with its "\", a project's own folder
    // without one.
    const SCase cases[] = {
        {"C:\\Jobs\\gable (3)\\", "c/Jobs/gable (3)/general.zqi"},
        {"C:\\Jobs\\House", "c/Jobs/House/general.zqi"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszJobFolder);
        m_doc.m_strJobFolder = c.pszJobFolder;
        CString strFolder = c.pszJobFolder;
        // Brings both kinds of folder to one form, ending in a single backslash, for the
        // comparisons below.
        if (strFolder.Right(1) != "\\")
            strFolder += "\\";
        // The folder has to exist before general.zqi can be written into it.
        std::filesystem::create_directories(DrivePath(c.pszHostZqi).parent_path());
        vWritePdfNamesToZqi();
        const std::string strZqi = ReadHostFile(DrivePath(c.pszHostZqi));
        EXPECT_NE(strZqi.find("ViewerOutputPath=" + std::string(strFolder) + "Viewer\\\r\n"), std::string::npos) << strZqi;
        EXPECT_NE(strZqi.find("BatchedCutting=BatchedCutting"), std::string::npos) << strZqi;
        // The %p of OutputPath becomes the project folder, again with one backslash before Pdf.
        EXPECT_EQ(m_doc.strGetPdfOutputPath(0, 0, nullptr), strFolder + "Pdf\\Layout.pdf");
    }
}

TEST_F(PdfOutputTest, TheHandlerFollowsTheMakeOfThePdfPrinter)
{
    struct SCase
    {
        const char* pszDevice;
        const char* pszPrinter;
    };
    const SCase cases[] = {
        {"PDFCreator,PDFCreator,PDFCreator:", "PDFCreator"},
        {"Acrobat PDFWriter,winspool,LPT1:", "Acrobat PDFWriter"},
        {"Acrobat Distiller,winspool,C:\\Out\\*.pdf", "Acrobat Distiller"},
        {"Microsoft Print to PDF,winspool,PORTPROMPT:", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.pszDevice);
        WriteHostFile(DrivePath("c/settings/STELMARK.INI"), std::string("[PRINTER]\r\nPDFPrinter=") + c.pszDevice + "\r\n");
        // The new handler belongs to the caller; the unique_ptr frees it at the end of each case.
        std::unique_ptr<CRPDFHandler> pHandler(pCreatePdfHandler(nullptr));
        ASSERT_NE(pHandler, nullptr);
        // The last device gets an empty printer name, yet still a handler, which keeps the whole
        // device text.
        EXPECT_EQ(pHandler->strPrinter, CString(c.pszPrinter));
        EXPECT_EQ(pHandler->strDevice, CString(c.pszDevice));
        // Comparing two truth values checks both ways: Distiller must get its own handler class,
        // and the other devices must not.
        EXPECT_EQ(dynamic_cast<CRAcrobatDistillerHandler*>(pHandler.get()) != nullptr,
                  CString(c.pszPrinter) == "Acrobat Distiller");
    }
    // Without its printer the Distiller's own file has no folder but keeps
    // the project's title.
    CRAcrobatDistillerHandler distiller;
    distiller.strPrinter = "Acrobat Distiller";
    EXPECT_EQ(distiller.strGetDriverFile(), "\\" + m_doc.strGetFileTitle() + ".pdf");
}
