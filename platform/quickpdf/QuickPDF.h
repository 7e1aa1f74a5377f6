// The PDF library the picture command loads by name ("QuickPDFDLL0726.dll",
// a shared object beside the program here): library instances that load a
// PDF file, count its pages and render one page to a picture file. This
// stand-in renders with the poppler utilities (pdfinfo, pdftoppm), started
// directly with their arguments, never through a command interpreter.
// Paths are program paths.
#pragma once

extern "C" {
// A new instance; 0 when none can be made.
int QuickPDFCreateLibrary();
// 1 when the file is a PDF file the renderer opens, else 0.
int QuickPDFLoadFromFile(int nInstance, const char* pszPath, const char* pszPassword);
// The pages of the loaded file; 0 without one.
int QuickPDFPageCount(int nInstance);
// The page (from 1) as a JPEG file (option 1) at the resolution; 1 when written.
int QuickPDFRenderPageToFile(int nInstance, double dDpi, int nPage, int nOptions, const char* pszPath);
// Ends the instance; 1 when it existed.
int QuickPDFReleaseLibrary(int nInstance);
}
