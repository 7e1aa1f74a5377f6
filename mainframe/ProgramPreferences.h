// The roof and program settings opened for one thing the caller edits: the
// wall dialogs lend them the wall type their user has chosen.
#pragma once

class CMainFrame;
class CObject;
class CRWallType;
class CWnd;

// Without an object to edit it is the sheet of "Wall type...".
void vEditSettingsSheet(CMainFrame* pFrame, CObject* pEditObject);
// The main window's settings with the wall type preselected; none is the
// plain settings sheet.
void vOpenProgramPreferences(CWnd* pMainWnd, CRWallType* pType);
