/*
 * Draws prizes from the pool and settles them in the save data. Single, Gift and Multiple each ask
 * the pool for an id and let Give grant it with its extras; Single and Multiple take the price
 * afterwards. Each opens a SaveBatch before its first change, and Give relies on that, having none
 * of its own.
 */
#include "economy/RandomBoxLots.h"

#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "economy/RandomBoxPool.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

RandomBoxPrize RandomBoxLots::Give(SaveData& saveData, int32_t id) {
    RandomBoxPrize prize;
    prize.id = id;
    prize.partTypeId = id;
    // Ids above this boundary are colour variations, the others are hairs identified by their
    // part's own id. A variation without a row keeps its own id as partTypeId.
    if (id > GameConst::ColorVariationItemIndexStart) {
        if (const ColorVariationData* row = ColorVariationData::Find(id))
            prize.partTypeId = row->PartTypeId;
        prize.newItem = saveData.ObtainVariationColor(id, prize.partTypeId);
    } else {
        prize.newItem = saveData.ObtainGradationHair(id);
    }
    // Must be set before the next line, because Clovers reads it to choose between 1 and 2.
    prize.rare = RandomBoxPool::IsRare(id);
    saveData.Clover.SetValue(saveData.Clover.Value() + Clovers(prize));
    if (!prize.newItem) saveData.StarTicket.SetValue(saveData.StarTicket.Value() + 1);
    return prize;
}

std::optional<RandomBoxPrize> RandomBoxLots::Single(SaveData& saveData, RandomBoxPrice price) {
    // NotEnough matches none of these cases, so it is refused here and its case in the switch
    // below changes nothing.
    const bool payable =
        price == RandomBoxPrice::Free ||
        (price == RandomBoxPrice::StarTicket && RandomBoxPrices::CanUseStarTicket(saveData)) ||
        (price == RandomBoxPrice::Cookie &&
         saveData.Cookie.Value() >= GameConst::ConsumeCookieForRandomBox);
    if (!payable) return std::nullopt;
    const std::optional<int32_t> id =
        pool.GetRandomItem(saveData, price == RandomBoxPrice::StarTicket);
    // Nothing has been changed in the balances yet, so a draw without a result costs nothing.
    if (!id) return std::nullopt;
    SaveBatch batch;
    const RandomBoxPrize prize = Give(saveData, *id);
    switch (price) {
        case RandomBoxPrice::Free:
            saveData.SaveLastFreeRandomBoxDate();
            break;
        case RandomBoxPrice::StarTicket:
            // The balance is read again after Give, so the ticket paid for a prize already held is
            // kept and not overwritten by an older value.
            saveData.StarTicket.SetValue(saveData.StarTicket.Value() -
                                         GameConst::ConsumeStarTicketForOnce);
            break;
        case RandomBoxPrice::Cookie:
            saveData.Cookie.SetValue(saveData.Cookie.Value() -
                                     GameConst::ConsumeCookieForRandomBox);
            break;
        case RandomBoxPrice::NotEnough:
            break;
    }
    return prize;
}

std::optional<RandomBoxPrize> RandomBoxLots::Gift(SaveData& saveData) {
    const std::optional<int32_t> id = pool.GetRandomItem(saveData, false);
    if (!id) return std::nullopt;
    SaveBatch batch;
    return Give(saveData, *id);
}

std::vector<RandomBoxPrize> RandomBoxLots::Multiple(SaveData& saveData) {
    std::vector<RandomBoxPrize> prizes;
    if (saveData.Cookie.Value() < RandomBoxPrices::MultipleCookies()) return prizes;
    SaveBatch batch;
    // The pool is asked again before each draw, so the loop can end early when the box sells out.
    while (pool.CanUseRandomBox() && prizes.size() < size_t(GameConst::MultiRandomBoxCount)) {
        const std::optional<int32_t> id = pool.GetRandomItem(saveData, false);
        if (!id) break;
        prizes.push_back(Give(saveData, *id));
    }
    // Only the prizes given are charged: if the box sells out after 7, the price is 7 x 40 = 280
    // cookies, although 400 had to be held to start.
    saveData.Cookie.SetValue(saveData.Cookie.Value() -
                             GameConst::ConsumeCookieForRandomBox * int32_t(prizes.size()));
    return prizes;
}
