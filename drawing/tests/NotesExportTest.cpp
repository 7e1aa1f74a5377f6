// The notes text of a printed sheet: font line, heading, numbered and
// indented notes, or the note texts as they are.
#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "drawing/RNotes.h"
#include "runtime/tests/RuntimeTestSupport.h"

#include <gtest/gtest.h>

namespace {

class NotesExportTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vSetForcedDoc(&m_doc);
        m_doc.pGetProjectData()->m_print.strLanguage = "tst";
        m_doc.pGetCommon()->vSetText(17, "Arial");
        m_doc.vSetCommonInt(215, 25);
        m_doc.vSetCommonInt(217, 0);
        m_doc.vSetCommonInt(204, 1);
    }
    void TearDown() override
    {
        vSetForcedDoc(nullptr);
        RuntimeDrivesTest::TearDown();
    }
    static CString Export(std::initializer_list<const char*> texts)
    {
        CRNotesAr ar;
        for (const char* psz : texts)
            ar.Add(CRNotes {"title", psz});
        return strNotesExport(ar);
    }
    CKapDoc m_doc;
};

} // namespace

TEST_F(NotesExportTest, NumberedNotesAreIndentedUnderTheirNumber)
{
    CRNotesAr ten;
    for (int i = 0; i < 9; ++i)
        ten.Add(CRNotes {"", "n"});
    ten.Add(CRNotes {"", "one\r\ntwo"});
    const CString strTen = strNotesExport(ten);
    EXPECT_EQ(strTen.Right(22), CString("10. one\r\n      two\r\n\r\n"));

    EXPECT_EQ(Export({"First", "Line one\r\nline two"}),
              CString("[Arial,25]\r\n1. First\r\n\r\n2. Line one\r\n    line two\r\n\r\n"));
    EXPECT_EQ(Export({"[Arial,35]\r\nBig"}), CString("[Arial,25]\r\n[Arial,35]\r\n1. Big\r\n\r\n"));
    EXPECT_EQ(Export({"[x]"}), CString("[Arial,25]\r\n1. [x]\r\n\r\n"));
    EXPECT_EQ(Export({"a < b"}), CString("[Arial,25]\r\n1. a < b\r\n\r\n"));
    // Fields are filled; a field that names itself again stops in the end.
    m_doc.m_asString.RemoveAll();
    for (const char* psz : {"", "", "", "", "<11>", "C5"})
        m_doc.m_asString.Add(psz);
    EXPECT_EQ(Export({"Code <12>"}), CString("[Arial,25]\r\n1. Code C5\r\n\r\n"));
    EXPECT_EQ(Export({"Job <11>"}), CString("[Arial,25]\r\n1. Job <11>\r\n\r\n"));
}

TEST_F(NotesExportTest, UnnumberedNotesKeepTheirTextsAndTheHeadingComesFromTheLanguageFile)
{
    m_doc.vSetCommonInt(204, 0);
    m_doc.vSetCommonInt(217, 1);
    EXPECT_EQ(Export({"Code <12>", "b"}), CString("[Arial,25]\r\n\r\n\r\nCode <12>\r\n\r\nb\r\n\r\n"));
    WriteHostFile(DrivePath("c/kap/sys/lang_tst.int"), "[Frame]\r\nIFXR_NOTES_HEAD=Notes\r\n");
    EXPECT_EQ(strNotesExport(CRNotesAr()), CString("[Arial,25]\r\nNotes\r\n\r\n"));
}
