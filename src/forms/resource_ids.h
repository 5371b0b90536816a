// Resource ids shared by the forms and the resource script (plain
// #defines so that windres can read them too).
#pragma once

#define VARNEL_IDI_MAIN 101
#define VARNEL_IDB_TOOLBAR 201
#define VARNEL_IDB_LIST 202
#define VARNEL_IDB_TREE 203
#define VARNEL_IDB_STATUS 204
#define VARNEL_IDI_LOGO 102
#define VARNEL_IDI_SEARCH 103

// The strips drawn for 150 % and 200 %: the id at 100 % plus one and two
// times kImageResourceStep (primitives/form.h).
#define VARNEL_IDB_TOOLBAR_150 1201
#define VARNEL_IDB_LIST_150 1202
#define VARNEL_IDB_TREE_150 1203
#define VARNEL_IDB_STATUS_150 1204
#define VARNEL_IDB_TOOLBAR_200 2201
#define VARNEL_IDB_LIST_200 2202
#define VARNEL_IDB_TREE_200 2203
#define VARNEL_IDB_STATUS_200 2204
