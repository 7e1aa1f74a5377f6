// What the print tests share: a folder for the printed PDF files, the
// resource library (the program's file dialog takes its part of the
// template from it) and the test driver that answers the dialogs.
#pragma once

#include "platform/afx/ui/AfxPrintDlg.h"
#include "platform/afx/ui/AfxTestDriver.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinPath.h"
#include "platform/win32/ui/WinResource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class PrintFolderTest : public ::testing::Test
{
protected:
    std::filesystem::path m_dir;
    HINSTANCE m_hOldResources = nullptr;

    void SetUp() override
    {
        char tmpl[] = "/tmp/kvprintXXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        m_dir = tmpl;
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        m_hOldResources = AfxGetResourceHandle();
        AfxSetResourceHandle(s_hLibrary);
        CKvTestDriver::Install();
        CKvTestDriver::Reset();
    }
    void TearDown() override
    {
        for (const std::string& s : CKvTestDriver::Unexpected())
            ADD_FAILURE() << s;
        CKvTestDriver::Uninstall();
        AfxSetResourceHandle(m_hOldResources);
        std::filesystem::remove_all(m_dir);
    }
    std::string ProgramPath(const char* pszName) const { return KvToProgramPath((m_dir / pszName).c_str()); }
    // The page count of a printed file; -1 when it is no PDF file.
    int PdfPages(const char* pszName) const
    {
        std::string cmd = "qpdf --show-npages '" + (m_dir / pszName).string() + "' 2>/dev/null";
        FILE* f = popen(cmd.c_str(), "r");
        if (!f)
            return -1;
        int n = -1;
        if (fscanf(f, "%d", &n) != 1)
            n = -1;
        pclose(f);
        return n;
    }
    // The share of dark pixels on page nPage of a printed file, rendered at
    // a low resolution; -1 when the page cannot be rendered. A drawing page
    // that lost its drawing off the sheet comes back as 0.
    double PdfInk(const char* pszName, int nPage = 1) const
    {
        const std::string strPgm = (m_dir / "ink").string();
        const std::string cmd = "pdftoppm -q -gray -r 40 -singlefile -f " + std::to_string(nPage) + " -l " +
                                std::to_string(nPage) + " '" + (m_dir / pszName).string() + "' '" + strPgm + "'";
        if (std::system(cmd.c_str()) != 0)
            return -1.0;
        std::string strImage = FileBytes("ink.pgm");
        std::filesystem::remove(strPgm + ".pgm");
        // "P5 <width> <height> 255" and one byte a pixel.
        int nWidth = 0, nHeight = 0, nMax = 0, nHeader = 0;
        if (std::sscanf(strImage.c_str(), "P5 %d %d %d%n", &nWidth, &nHeight, &nMax, &nHeader) != 3 || nWidth <= 0 ||
            nHeight <= 0 || strImage.size() < size_t(nHeader + 1) + size_t(nWidth) * size_t(nHeight))
            return -1.0;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(strImage.data()) + nHeader + 1;
        size_t nDark = 0;
        for (size_t i = 0; i < size_t(nWidth) * size_t(nHeight); ++i)
            nDark += p[i] < 160 ? 1 : 0;
        return double(nDark) / (double(nWidth) * double(nHeight));
    }
    // qpdf finds nothing wrong with the file's structure.
    // The document name the printed file carries (the spooler's job name).
    std::string PdfTitle(const char* pszName) const
    {
        std::string cmd = "pdfinfo '" + (m_dir / pszName).string() + "' 2>/dev/null";
        FILE* f = popen(cmd.c_str(), "r");
        if (!f)
            return {};
        std::string strTitle;
        char szLine[512];
        while (fgets(szLine, sizeof szLine, f) != nullptr) {
            std::string strLine = szLine;
            if (strLine.rfind("Title:", 0) == 0) {
                const size_t nStart = strLine.find_first_not_of(' ', 6);
                strTitle = nStart == std::string::npos ? std::string() : strLine.substr(nStart);
                while (!strTitle.empty() && (strTitle.back() == '\n' || strTitle.back() == ' '))
                    strTitle.pop_back();
            }
        }
        pclose(f);
        return strTitle;
    }
    // The text of page nPage of a printed file, as pdftotext reads it.
    std::string PdfText(const char* pszName, int nPage) const
    {
        const std::string strPage = std::to_string(nPage);
        const std::string cmd = "pdftotext -f " + strPage + " -l " + strPage + " '" + (m_dir / pszName).string() + "' - 2>/dev/null";
        std::string str;
        if (FILE* f = popen(cmd.c_str(), "r")) {
            str = StreamBytes(f);
            pclose(f);
        }
        return str;
    }
    bool PdfChecks(const char* pszName) const
    {
        const std::string cmd = "qpdf --check '" + (m_dir / pszName).string() + "' >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
    static std::string StreamBytes(FILE* f)
    {
        std::string str;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0)
            str.append(buf, n);
        return str;
    }
    std::string FileBytes(const char* pszName) const
    {
        std::string str;
        if (FILE* f = fopen((m_dir / pszName).c_str(), "rb")) {
            str = StreamBytes(f);
            fclose(f);
        }
        return str;
    }
    void WriteFileBytes(const char* pszName, const std::string& strBytes) const
    {
        if (FILE* f = fopen((m_dir / pszName).c_str(), "wb")) {
            fwrite(strBytes.data(), 1, strBytes.size(), f);
            fclose(f);
        }
    }
    // The PDF printer's question for its file.
    void AnswerFile(const char* pszName)
    {
        std::string strFile = ProgramPath(pszName);
        CKvTestDriver::AnswerDialog(KV_IDD_FILEDIALOG, [=](CKvDialogScript& s) {
            s.SetText(1152, strFile.c_str());
            s.Ok();
        });
    }
};
