// Signing a project as designed and as supervised: picture copies under
// their keys in the job folder, the stored record, the change detector and
// the "Digital signatures" list.
#include "trussdata/tests/DesignFileTestSupport.h"

#include "designlink/RSignIn.h"
#include "designlink/RSignatures.h"
#include "designlink/RSignaturesDlg.h"
#include "designlink/tests/SignInTestSupport.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/spread/SS32D25.h"
#include "platform/win32/ui/WinUser.h"
#include "project/RCommon.h"
#include "trussdata/RBasicTruss.h"
#include "truss/TrussAr.h"
#include "walls/RWall.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
class SignaturesTest : public DesignFileTest
{
protected:
    void SetUp() override
    {
        DesignFileTest::SetUp();
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
        // Creates the sign records and fills in Anna directly, without a user file or a dialog.
        // TearDown destroys them again.
        pSignInAnna();
        // Plain text takes the place of picture data. The tests only compare contents, and the two
        // differ so that a mix-up would show.
        WriteHostFile(DrivePath("c/sig/anna.png"), "signature");
        WriteHostFile(DrivePath("c/sig/ab.png"), "initials");
    }
    void TearDown() override
    {
        // The trusses belong to m_trusses, or to a test itself, and not to the document. The
        // document comes from the base class and outlives m_trusses, so its arrays must let go of
        // them here. RemoveAll drops the pointers without deleting the objects.
        m_doc.pGetTrussAr()->RemoveAll();
        m_doc.pGetBasicTrussAr()->RemoveAll();
        m_doc.pGetSelection()->RemoveAll();
        vDestroySignRecords();
        CKvTestDriver::Reset();
        CKvTestDriver::Uninstall();
        DesignFileTest::TearDown();
    }
    // Reads the "Sign" section of the job's general.zqi, where each key such as US001 holds the
    // path of the picture it was copied from. A missing key gives an empty string.
    CString Sign(const char* pszKey) { return strGetProfileString("Sign", pszKey, "", "D:\\jobs\\house\\general.zqi"); }
    void vSetSign(const char* pszKey, const char* pszValue)
    {
        bWriteProfileString("Sign", pszKey, pszValue, "D:\\jobs\\house\\general.zqi");
    }
    CRTruss& Add(const char* pszMark, short nSet = 1)
    {
        // emplace_back at the end of a deque leaves references to earlier elements valid. The
        // document's array and the tests keep such addresses, which a growing vector would break.
        CRTruss& truss = m_trusses.emplace_back();
        truss.m_strMark = truss.m_strDesignName = pszMark;
        truss.m_nProductionSet = nSet;
        m_doc.pGetTrussAr()->Add(&truss);
        return truss;
    }
    CRProjectSignatures& Signatures() { return *m_doc.pGetSignatures(); }

    // Owns the test trusses; the document's arrays only point to them.
    std::deque<CRTruss> m_trusses;
};

TEST_F(SignaturesTest, PicturesAreCopiedUnderTheFirstFreeKeyOrReused)
{
    // US001 is free, US002 holds another picture; the user's signature was
    // copied before under US003.
    vSetSign("MaxCount", "3");
    vSetSign("US002", "C:\\sig\\other.png");
    // Written in other capitals than the user's C:\sig\anna.png on purpose: the search for an
    // existing copy ignores case.
    vSetSign("US003", "c:\\SIG\\anna.png");
    // The content differs from the user's picture, so a reused copy can be told from one made
    // again.
    WriteHostFile(Host("US003"), "old copy");
    ASSERT_TRUE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_DESIGNED, &m_doc));
    EXPECT_EQ(Signatures().m_strSignatureKey[0], CString("US003"));
    EXPECT_EQ(ReadHostFile(Host("US003")), "old copy");
    // The initials have no copy yet, so they take the lowest free key. US001 lies within the three
    // keys already counted, which is why MaxCount stays at 3.
    EXPECT_EQ(Signatures().m_strInitialsKey[0], CString("US001"));
    EXPECT_EQ(ReadHostFile(Host("US001")), "initials");
    EXPECT_EQ(Sign("US001"), CString("C:\\sig\\ab.png"));
    EXPECT_EQ(Sign("MaxCount"), CString("3"));
    EXPECT_TRUE(Signatures().bIsSigned(CRProjectSignatures::ROLE_DESIGNED));
    EXPECT_EQ(Signatures().strGetName(0), CString("Anna Berg"));

    // A copy that went is dropped and made again under the first free key.
    std::filesystem::remove(Host("US003"));
    CString strKey;
    // The search does more than answer: on finding the entry without its file it also clears the
    // entry, which frees US003.
    EXPECT_FALSE(bFindSignKey(&m_doc, "C:\\sig\\anna.png", strKey));
    EXPECT_EQ(Sign("US003"), CString());
    ASSERT_TRUE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_DESIGNED, &m_doc));
    // US001 now holds the initials and US002 another picture, so US003 is the first free key
    // again.
    EXPECT_EQ(Signatures().m_strSignatureKey[0], CString("US003"));
    EXPECT_EQ(ReadHostFile(Host("US003")), "signature");
}

TEST_F(SignaturesTest, DesigningClearsTheSupervisionButNotTheOtherWayRound)
{
    ASSERT_TRUE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_SUPERVISED, &m_doc));
    EXPECT_TRUE(Signatures().bIsSigned(CRProjectSignatures::ROLE_SUPERVISED));
    EXPECT_FALSE(Signatures().bIsSigned(CRProjectSignatures::ROLE_DESIGNED));
    // Index 0 is the designed role and index 1 the supervised one. Another designer is put in to
    // show that signing as supervised leaves the designer alone.
    Signatures().m_strName[0] = "Bert";
    Signatures().m_strInitials[0] = "BE";
    ASSERT_TRUE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_SUPERVISED, &m_doc));
    EXPECT_EQ(Signatures().strGetName(0), CString("Bert"));

    ASSERT_TRUE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_DESIGNED, &m_doc));
    EXPECT_EQ(Signatures().strGetName(0), CString("Anna Berg"));
    // The four texts of the supervised role have to go together, or part of an outdated signature
    // would remain.
    for (const CString* p : {&Signatures().m_strInitials[1], &Signatures().m_strName[1],
                             &Signatures().m_strInitialsKey[1], &Signatures().m_strSignatureKey[1]})
        EXPECT_TRUE(p->IsEmpty());

    // Without signatures in use signing clears both roles.
    pGetSignSettings()->m_nActive = 0;
    // The false result does not mean that nothing happened: the designer signed above is cleared
    // by this call.
    EXPECT_FALSE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_DESIGNED, &m_doc));
    EXPECT_FALSE(Signatures().bIsSigned(CRProjectSignatures::ROLE_DESIGNED));
}

TEST_F(SignaturesTest, AMissingPictureIsReported)
{
    // Only the initials picture is missing; the signature picture exists. That lets the test see
    // how far signing gets before it fails.
    pGetSignUser()->m_strFileInitials = "C:\\sig\\missing.png";
    EXPECT_FALSE(pGetSignSettings()->bSign(CRProjectSignatures::ROLE_DESIGNED, &m_doc));
    ASSERT_EQ(CKvTestDriver::MessageBoxes().size(), 1u);
    EXPECT_EQ(CKvTestDriver::MessageBoxes()[0].strText,
              CString("An error occured while signing of the project (code: 1)"));
    // What was set before the failure stays.
    EXPECT_FALSE(Signatures().m_strSignatureKey[0].IsEmpty());
    CKvTestDriver::Reset();
}

TEST_F(SignaturesTest, StoredFormByFormat)
{
    CRProjectSignatures signatures;
    signatures.m_strInitials[0] = "AB";
    signatures.m_strName[1] = "Bert";
    signatures.m_strHome = "Oslo";
    signatures.m_strSignature = "For the office";
    // Texts 19 and 18 of the project data are what the home and signature texts fall back to when
    // the stored format has no place for them.
    m_doc.pGetCommon()->vSetText(19, "Home text");
    m_doc.pGetCommon()->vSetText(18, "Signature text");
    // 358 is the first format with the two extra texts and 357 the last one without them.
    for (int nFormat : {358, 357}) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            signatures.Serialize(ar, nFormat, &m_doc);
            // Closing the archive writes its buffer out to the file. The length checked below
            // would be wrong without it.
            ar.Close();
        }
        // Eight texts ("AB", "Bert" and six empty), then from 358 on two
        // more; each text a length byte and its characters.
        EXPECT_EQ(file.GetLength(), nFormat >= 358 ? 8u + 2 + 4 + 2 + 4 + 14 : 8u + 2 + 4) << nFormat;
        // Storing left the position at the end of the file, so reading has to start from the
        // beginning again.
        file.SeekToBegin();
        CRProjectSignatures loaded;
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar, nFormat, &m_doc);
        EXPECT_EQ(loaded.m_strInitials[0], CString("AB"));
        EXPECT_EQ(loaded.m_strName[1], CString("Bert"));
        EXPECT_EQ(loaded.m_strHome, CString(nFormat >= 358 ? "Oslo" : "Home text"));
        EXPECT_EQ(loaded.m_strSignature, CString(nFormat >= 358 ? "For the office" : "Signature text"));
    }
}

TEST_F(SignaturesTest, ChecksumSeesTrussesAndSignsTheDesignerAgain)
{
    CRTruss& truss = Add("T1");
    truss.m_Pnt[1] = CGPoint(4000, 0);
    // The function compares and stores in one call: the first call reports a change and keeps the
    // new checksum, so the second finds nothing new. Calling it just to look would use up the
    // change.
    EXPECT_TRUE(bUpdateDesignChecksum(&m_doc));
    EXPECT_FALSE(bUpdateDesignChecksum(&m_doc));

    Signatures().m_strName[1] = "Bert";
    Signatures().m_strInitials[1] = "BE";
    // The checksum is still current, so nobody is signed again and Bert's supervision stays.
    vUpdateSignedInUser(&m_doc);
    EXPECT_TRUE(Signatures().bIsSigned(CRProjectSignatures::ROLE_SUPERVISED));
    truss.m_Pnt[1] = CGPoint(5000, 0);
    // Brings the truss up to date with its moved end point before the change is looked for.
    truss.vUpdateGeometry(&m_doc);
    // Now the change leads to signing the current user as designer, and signing as designed clears
    // the supervision.
    vUpdateSignedInUser(&m_doc);
    EXPECT_EQ(Signatures().strGetName(0), CString("Anna Berg"));
    EXPECT_FALSE(Signatures().bIsSigned(CRProjectSignatures::ROLE_SUPERVISED));
}

TEST_F(SignaturesTest, ProductionSetsOfAMark)
{
    // Set 3 comes twice and before set 1, so the expected "1, 3" shows that the sets are sorted
    // and listed once each.
    Add("T1", 3);
    Add("T1", 1);
    Add("T1", 3);
    Add("T2", 2);
    m_doc.pGetCommon()->vSetInt(255, 4);
    CRBasicTruss basic;
    basic.m_strMark = "T2";
    // The first argument is the set and the second the quantity. Set 4 has two pieces and is
    // listed for T2; set 1 has none and is left out.
    basic.vSetSetQuantity(4, 2);
    basic.vSetSetQuantity(1, 0);
    m_doc.pGetBasicTrussAr()->Add(&basic);
    EXPECT_EQ(strGetProductionSets(&m_doc, "T1"), CString("1, 3"));
    // Joins set 2 of the placed truss with set 4 of the basic truss, and finds the mark in spite
    // of the small letter.
    EXPECT_EQ(strGetProductionSets(&m_doc, "t2"), CString("2, 4"));
    EXPECT_EQ(strGetProductionSets(&m_doc, "T9"), CString());
    // basic is a local object, so the document must drop it before the test returns. TearDown
    // would come too late.
    m_doc.pGetBasicTrussAr()->RemoveAll();
}

TEST_F(SignaturesTest, TheListSortsMarksByNumberAndByHeaderClicks)
{
    CRTruss& a10 = Add("A10");
    a10.m_strDesignedBy = "AB";
    a10.m_strApprovedBy = "BE";
    a10.m_bApproved = 1;
    CRTruss& a2 = Add("A2");
    a2.m_strDesignedBy = "CD";
    // The truss is not marked as approved, so this name must not appear in the list.
    a2.m_strApprovedBy = "not shown";
    Add("A1");
    std::vector<std::vector<std::string>> aListed;
    CKvTestDriver::AnswerDialog(CRSignaturesDlg::IDD, [&](CKvDialogScript& dlg) {
        const HWND h = ::GetDlgItem(dlg.m_hDlg, CRSignaturesDlg::IDC_GRID);
        // Reads the grid as it stands at the moment of the call, one string per row, with "|"
        // after each of the three columns. Rows and columns count from 1. A2 gives "A2|CD||", the
        // empty third column being the missing approval.
        auto rows = [&]() {
            std::vector<std::string> a;
            for (int r = 1; r <= SpreadGetMaxRows(h); ++r) {
                char sz[64] = {};
                std::string strRow;
                for (int c = 1; c <= 3; ++c) {
                    SpreadGetData(h, c, r, sz);
                    strRow += std::string(sz) + "|";
                }
                a.push_back(strRow);
            }
            return a;
        };
        aListed.push_back(rows());
        // The list opens in ascending order of the first column, so the first click on that header
        // turns it round and the second restores it.
        SpreadUserClickCell(h, 1, SP_HEADER);
        aListed.push_back(rows());
        SpreadUserClickCell(h, 1, SP_HEADER);
        aListed.push_back(rows());
        // This test selects no truss, so the choice of selected trusses only is not available.
        EXPECT_FALSE(dlg.IsEnabled(CRSignaturesDlg::IDC_SELECTED));
        dlg.End(IDCANCEL);
    });
    CRSignaturesDlg dlg(&m_doc);
    dlg.DoModal();
    ASSERT_EQ(aListed.size(), 3u);
    // The marks are ordered by their number; plain text order would put A10 before A2.
    const std::vector<std::string> ascending = {"A1|||", "A2|CD||", "A10|AB|BE|"};
    EXPECT_EQ(aListed[0], ascending);
    EXPECT_EQ(aListed[1], (std::vector<std::string> {"A10|AB|BE|", "A2|CD||", "A1|||"}));
    EXPECT_EQ(aListed[2], ascending);
}

TEST_F(SignaturesTest, ADoubleClickOpensTheMarksFirstTruss)
{
    Add("T1");
    CRTruss& t2 = Add("T2");
    t2.m_nDesignState = 2;
    // With a selection present the dialog opens limited to it, so the grid starts with one row.
    m_doc.pGetSelection()->Add(&t2);
    int nResult = 0;
    CKvTestDriver::AnswerDialog(CRSignaturesDlg::IDD, [&](CKvDialogScript& dlg) {
        const HWND h = ::GetDlgItem(dlg.m_hDlg, CRSignaturesDlg::IDC_GRID);
        EXPECT_EQ(dlg.GetCheck(CRSignaturesDlg::IDC_SELECTED), UINT(BST_CHECKED));
        EXPECT_EQ(SpreadGetMaxRows(h), 1);
        // The double click below needs T1, which is listed only after switching to all trusses.
        dlg.Click(CRSignaturesDlg::IDC_ALL);
        EXPECT_EQ(SpreadGetMaxRows(h), 2);
        // Column 2, row 1: the row of T1. The script neither confirms nor cancels, so the double
        // click itself has to close the dialog with IDOK.
        SpreadUserDoubleClickCell(h, 2, 1);
    });
    CRSignaturesDlg dlg(&m_doc);
    nResult = int(dlg.DoModal());
    EXPECT_EQ(nResult, IDOK);
    // The selection is replaced and not extended: T2 was in it before and only T1 is left.
    ASSERT_EQ(m_doc.pGetSelection()->GetSize(), 1);
    EXPECT_EQ(m_doc.pGetSelection()->GetAt(0), &m_trusses.front());
}
} // namespace
