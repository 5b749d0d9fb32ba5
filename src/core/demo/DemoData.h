#pragma once
// The fixed contents of the demo company: a small electrical and hardware
// trading business in Zhejiang. DemoCompany.cpp saves them through the core
// commands; the few details drawn at random (contacts, phone numbers, margins,
// safety stock) come from a generator with a fixed seed there.
#include <vector>

namespace cs::demo {

struct Warehouse {
    const char* number;
    const char* name;
    const char* remark;
};

struct Item {
    const char* name;
    const char* model;
    const char* specText;
    const char* unit;
    double purchasePrice;
};

// Second level of the item tree; its items are the third.
struct ItemGroup {
    const char* name;
    std::vector<Item> items;
};

// Top level of the item tree. `warehouse` indexes Warehouses(), `buyer`
// Buyers(), `suppliers` the suppliers in the order of SupplierGroups().
struct ItemFamily {
    const char* name;
    int warehouse;
    int buyer;
    std::vector<int> suppliers;
    std::vector<ItemGroup> groups;
};

struct Party {
    const char* name;
    const char* areaCode; // of the office phone
    const char* street;   // the address without the house number
};

// A party category and the parties under it.
struct PartyGroup {
    const char* name;
    std::vector<Party> parties;
};

const std::vector<Warehouse>& Warehouses();
const std::vector<const char*>& Units();
const std::vector<const char*>& Buyers();
const char* ReceiptTypeName(); // other receipts ("R")
const char* IssueTypeName();   // other issues ("C")
const std::vector<ItemFamily>& ItemFamilies();
const std::vector<PartyGroup>& CustomerGroups();
const std::vector<PartyGroup>& SupplierGroups();
// Contacts' names are drawn from these.
const std::vector<const char*>& Surnames();
const std::vector<const char*>& GivenNames();

} // namespace cs::demo
