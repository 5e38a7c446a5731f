// A stat holding a model (a type derived from IObservableModel with a JSON Fields hook) and its JSON text in Current.
// The model's PropertyChanged marks the stat dirty and rewrites Current. Set takes the text (SetValue) or a model
// object (SetModel). Stored text that does not parse leaves a default model and is kept in Current.
#pragma once

#include "engine/json/JsonUtility.h"
#include "game/persistence/IObservableModel.h"
#include "game/persistence/velstats/StringStat.h"
#include "game/utilities/TypeName.h"

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>

namespace VelStats {

template <class T> class ObjectStat final : public StringStat
{
    static_assert(std::is_base_of_v<ZephonUtils::IObservableModel, T>, "ObjectStat holds an IObservableModel");

public:
    // An empty text gives a default model. Unreadable text throws engine::JsonError.
    explicit ObjectStat(const std::string& current) : StringStat(std::string())
    {
        auto model = std::make_shared<T>();
        if (engine::JsonResult result = Fill(*model, current); !result) throw engine::JsonError(result.Error());
        Adopt(std::move(model));
        Current = engine::JsonUtility::ToJson(*_objectModel);
    }

    HeldType GetStatType() const override { return HeldTypeOf<ZephonUtils::IObservableModel>(); }

    // Never null.
    const std::shared_ptr<T>& ObjectModel() const { return _objectModel; }

    // False for the model already held (or one equal to it). A null model throws InvalidCastException.
    bool SetModel(std::shared_ptr<T> model)
    {
        if (!model) throw InvalidCastException(CastMessage("null"));
        if (model == _objectModel) return false;
        if constexpr (std::equality_comparable<T>) {
            if (*model == *_objectModel) return false;
        }
        Current = engine::JsonUtility::ToJson(*model);
        Adopt(std::move(model));
        return BaseStat::SetValue(StatValue(Current));
    }

    engine::JsonResult Reconstruct(const std::string& value) override
    {
        Current = value;
        auto model = std::make_shared<T>();
        engine::JsonResult result = Fill(*model, value);
        Adopt(std::move(model));
        return result;
    }

protected:
    // Takes only a string; anything else throws InvalidCastException ("Cannot cast value of type int32 to type
    // Model"). Malformed text throws engine::JsonError and changes nothing.
    bool SetValue(const StatValue& value) override
    {
        const std::string* text = std::get_if<std::string>(&value);
        if (!text) throw InvalidCastException(CastMessage(HeldTypeName(TypeOf(value))));
        if (*text == Current) return false;
        auto model = std::make_shared<T>();
        if (engine::JsonResult result = Fill(*model, *text); !result) throw engine::JsonError(result.Error());
        Current = *text;
        Adopt(std::move(model));
        return BaseStat::SetValue(value);
    }

private:
    static std::string CastMessage(const std::string& valueType)
    {
        return "Cannot cast value of type " + valueType + " to type " + ZephonUtils::DemangledName(typeid(T));
    }

    // Empty text leaves the defaults; on failure the model is unchanged.
    static engine::JsonResult Fill(T& model, const std::string& text)
    {
        if (text.empty()) return {};
        return engine::JsonUtility::FromJsonOverwrite(text, model);
    }

    void Adopt(std::shared_ptr<T> model)
    {
        _modelChanged.Reset();
        _objectModel = std::move(model);
        _modelChanged = _objectModel->PropertyChanged.Subscribe([this] { OnModelChanged(); });
    }

    void OnModelChanged()
    {
        Current = engine::JsonUtility::ToJson(*_objectModel);
        SetIsDirty(true);
    }

    std::shared_ptr<T> _objectModel;
    engine::Subscription _modelChanged;
};

} // namespace VelStats
