// Validates the offers ("iapdata" against the store's catalogue in config/store.json) and the
// advert placements ("adsdata"). Prints every problem and exits with 1 when there is any.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_offers
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/common/CSVReader.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/SetItemsFactory.h"
#include "game/monetisation/OfferTablesCheck.h"
#include "platform/store/LocalStore.h"

int main() {
    std::printf("Checking offers in %s\n", engine::Assets::Root().string().c_str());
    int problems = 0;
    auto report = [&problems](const char* table, const std::vector<std::string>& found) {
        for (const std::string& problem : found) std::fprintf(stderr, "%s: %s\n", table, problem.c_str());
        problems += static_cast<int>(found.size());
    };
    // The set items the offers grant are built from the item table.
    if (auto rows = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*rows);
    game::SetItemsFactory::CreateSetItems();

    std::vector<std::string> sold;
    for (const platform::Product& product : platform::LocalStore::Catalogue()) {
        sold.push_back(product.definition.id);
        if (!product.metadata || product.metadata->localizedPrice <= 0.0)
            report("store.json", {product.definition.id + " has no price"});
    }
    if (auto text = engine::Assets::TryLoadText("tables/iapdata.csv")) {
        report("iapdata", game::OfferTablesCheck::CheckIapData(*text, sold));
    } else {
        report("iapdata", {"the table is missing (assets/tables/iapdata.csv)"});
    }
    if (auto rows = game::CSVReader::Read("adsdata")) {
        report("adsdata", game::OfferTablesCheck::CheckAdsData(*rows));
    } else {
        report("adsdata", {"the table is missing (assets/tables/adsdata.csv)"});
    }
    if (problems > 0) {
        std::fprintf(stderr, "%d problem(s) found\n", problems);
        return 1;
    }
    std::printf("iapdata, the store's catalogue and adsdata are valid\n");
    return 0;
}
