/*
 * Declares the twenty schema steps, one per migration file, each writing through the Tdm it is
 * given. The migration list pairs each with its number from 1 to 20 and a description, in the same
 * order as these declarations.
 */
#pragma once
// One function per migration, named after its file.
class Tdm;

namespace cs::migrations {

void m0001_frame(Tdm& dm);
void m0002_field_rules(Tdm& dm);
void m0003_numbering(Tdm& dm);
void m0004_parameters(Tdm& dm);
void m0005_operators(Tdm& dm);
void m0006_column_settings(Tdm& dm);
void m0007_master_data(Tdm& dm);
void m0008_documents(Tdm& dm);
void m0009_ledger(Tdm& dm);
void m0010_orders(Tdm& dm);
void m0011_prices(Tdm& dm);
void m0012_set_costs(Tdm& dm);
void m0013_company_heading(Tdm& dm);
void m0014_money_accounts(Tdm& dm);
void m0015_invoices(Tdm& dm);
void m0016_stock_take(Tdm& dm);
void m0017_reports(Tdm& dm);
void m0018_order_reports(Tdm& dm);
void m0019_report_screens(Tdm& dm);
void m0020_money_rights(Tdm& dm);

} // namespace cs::migrations
