#pragma once
// The record pager at the top of a page that pages through its records with
// go-to: eight tabs a page, the go-to and in-use texts, a go-to of two
// digits, and Escape closing the page.
class CPageBase;
class CRecordPager;
class IRecordPagerHost;
class QVBoxLayout;

// Makes the pager as a child of page over host and adds it to top.
CRecordPager* MakeClosingPager(CPageBase* page, IRecordPagerHost* host, QVBoxLayout* top);
