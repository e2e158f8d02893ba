'use strict';
// Password and social logins, and the logout, with a session token the
// server recognises afterwards (ctx.session() in other handlers).
//
// Accounts come from data/accounts.json (or the loaded scenario's "accounts").
// A password login answers 994 for an unknown account, 995 for a wrong
// password and 996 for a disabled account; a social login makes an account
// on first use, keyed by its third-party type and id.

const REFUSALS = {
  unknown: { respCode: '994', respDesc: '用户不存在' },
  password: { respCode: '995', respDesc: '用户名或密码错误' },
  disabled: { respCode: '996', respDesc: '账号已被停用' },
};

const { regionCount } = require('./regions');

const FIRST_SOCIAL_USER_ID = 20001;

function text(value) {
  return value === undefined || value === null ? '' : String(value);
}

// The account's regions as the region paths keep them (regions.js), else
// the count the account names.
function provinceCount(ctx, account) {
  const kept = Array.isArray(account.userInfo?.provinces) ? regionCount(ctx.server, account) : undefined;
  return kept ?? account.provinceCount;
}

function findAccount(accounts, name) {
  return accounts.find((a) => a.uName === name || (a.userInfo?.telphone && a.userInfo.telphone === name));
}

// The fixture's reply with the account's record and a fresh session token.
function sessionReply(ctx, account) {
  const body = ctx.fixture() ?? { respCode: '000', respDesc: '登录成功', data: {} };
  const data = body.data ?? {};
  const userInfo = { ...(data.userInfo ?? {}), ...(account.userInfo ?? {}) };
  body.data = {
    ...data,
    ...(provinceCount(ctx, account) !== undefined && { provinceCount: text(provinceCount(ctx, account)) }),
    ...(account.sysMsgCount !== undefined && { sysMsgCount: text(account.sysMsgCount) }),
    userInfo,
    userToken: ctx.server.createSession(userInfo.userId),
  };
  return { body };
}

function passwordLogin(ctx) {
  const params = ctx.params ?? {};
  const account = findAccount(ctx.accounts, text(params.uName));
  if (!account) return { body: REFUSALS.unknown };
  if (account.password !== text(params.password)) return { body: REFUSALS.password };
  if (account.disabled) return { body: REFUSALS.disabled };
  return sessionReply(ctx, account);
}

function socialLogin(ctx) {
  const params = ctx.params ?? {};
  const key = `${text(params.thirdPartyType)}:${text(params.thirdPartyId)}`;
  if (text(params.thirdPartyId) === '') return { body: REFUSALS.unknown };
  let account = ctx.state.socialAccounts[key];
  if (!account) {
    const userId = String(FIRST_SOCIAL_USER_ID + Object.keys(ctx.state.socialAccounts).length);
    account = {
      provinceCount: '0',
      userInfo: {
        userId,
        userName: `u${userId}`,
        nickName: text(params.nickname),
        sex: text(params.sex),
        iconName: text(params.iconName),
        thirdPartyId: text(params.thirdPartyId),
        thirdPartyType: text(params.thirdPartyType),
      },
    };
    ctx.state.socialAccounts[key] = account;
  }
  return sessionReply(ctx, account);
}

function logout(ctx) {
  const session = ctx.session();
  if (session) delete ctx.server.state.sessions[session.token];
  return undefined;
}

const ROUTES = {
  'up5/user/login': passwordLogin,
  'up5/user/tlogin': socialLogin,
  'up5/user/logout': logout,
};

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ socialAccounts: {} }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
};
