#pragma once

#include <memory>
#include <utility>

namespace tervane::domain {

// A use case that is one call of its repository: it keeps the repository, and its execute()
// takes and gives what that method does. A use case of its own name derives from it, so it can be
// forward-declared and registered like any other:
//   class FetchOrdersUseCase : public RepositoryCall<&OrdersRepository::fetchOrders> { ... };
template<auto method, typename Signature = decltype(method)>
class RepositoryCall;

template<auto method, typename Result, typename Repository, typename... Args>
class RepositoryCall<method, Result (Repository::*)(Args...)> {
public:
    explicit RepositoryCall(std::shared_ptr<Repository> repository)
        : _repository(std::move(repository))
    {
    }

    [[nodiscard]] Result execute(Args... args) const { return ((*_repository).*method)(std::move(args)...); }

private:
    std::shared_ptr<Repository> _repository;
};

} // namespace tervane::domain
