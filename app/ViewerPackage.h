// The program's own files a viewer package carries besides the project:
// what the 3D view and the drawing sheets need to show it elsewhere.
#pragma once

class CKapDoc;
class CString;
class CStringArray;
struct CRViewerPackageFacts;

// The texture bitmaps of the project, taken from the "Exe" folder: those its
// settings, wall types and roof surfaces name, and the five plate and
// plywood bitmaps that every package carries.
void vListTextureFiles(CKapDoc* pDoc, CStringArray& aNames);
// The drawing-sheet forms and the print language file of the project, taken
// from the "System" folder.
void vListPrintFormFiles(CKapDoc* pDoc, CStringArray& aNames);

// What the package options ask of the project: whether it holds background
// objects, how many background and normal layers it has, and the marks
// whose PDF file the package can attach (the first truss of each mark
// decides, by its design file).
void vGetViewerPackageFacts(CKapDoc* pDoc, CRViewerPackageFacts& facts);

// The document's project file written at a path of its own; the document
// keeps its path and title. A failure has been reported when it is false.
bool bWriteProjectFileCopy(CKapDoc* pDoc, const CString& strPath);
// The same without a report: the failure's file and reason go to strWhy.
bool bWriteProjectFileCopy(CKapDoc* pDoc, const CString& strPath, CString& strWhy);
