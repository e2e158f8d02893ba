'use strict';
// The candidate's exam regions (考区), per user: "province/loadProv" answers
// the user's regions (userProvList, in the order chosen) and the regions
// still on offer (systemProvList, in the server's order: 国考, then the 31
// provincial regions); "province/addOrDelProv" with {"provinceId"} toggles
// one region: an offered region is added, a chosen one removed.
//
// Refusals: 1 no session; 404 an id that names no region; 993 removing
// 国考, which stays once chosen. A user's regions start as the account's
// "provinces" and are kept in the handler's state; the login's
// provinceCount follows them (login.js asks regionCount), so a newcomer who
// chose a region is not sent to the chooser again.

const REGIONS = [
  ['100', '国考'], ['11', '北京'], ['12', '天津'], ['13', '河北'], ['14', '山西'], ['15', '内蒙古'],
  ['21', '辽宁'], ['22', '吉林'], ['23', '黑龙江'], ['31', '上海'], ['32', '江苏'], ['33', '浙江'],
  ['34', '安徽'], ['35', '福建'], ['36', '江西'], ['37', '山东'], ['41', '河南'], ['42', '湖北'],
  ['43', '湖南'], ['44', '广东'], ['45', '广西'], ['46', '海南'], ['50', '重庆'], ['51', '四川'],
  ['52', '贵州'], ['53', '云南'], ['54', '西藏'], ['61', '陕西'], ['62', '甘肃'], ['63', '青海'],
  ['64', '宁夏'], ['65', '新疆'],
].map(([provinceId, provinceName]) => ({ provinceId, provinceName }));
const NATIONAL = '100';

const REFUSALS = {
  session: { respCode: '1', respDesc: '请先登录' },
  unknown: { respCode: '404', respDesc: '考区不存在' },
  national: { respCode: '993', respDesc: '该考区不能删除' },
};

function regionById(id) {
  return REGIONS.find((region) => region.provinceId === id);
}

function sessionAccount(ctx) {
  const session = ctx.session();
  return session ? ctx.accounts.find((a) => String(a.userInfo?.userId) === session.uid) : undefined;
}

// The user's chosen ids, made from the account's "provinces" on first use.
function chosenIds(state, account) {
  const uid = String(account.userInfo?.userId);
  if (!state.chosen[uid]) {
    const start = (account.userInfo?.provinces ?? []).map((p) => String(p?.provinceId ?? p));
    state.chosen[uid] = start.filter((id) => regionById(id));
  }
  return state.chosen[uid];
}

function loadProv(ctx) {
  const account = sessionAccount(ctx);
  if (!account) return { body: REFUSALS.session };
  const chosen = chosenIds(ctx.state, account);
  return {
    body: {
      respCode: '000',
      respDesc: '操作成功',
      data: {
        systemProvList: REGIONS.filter((region) => !chosen.includes(region.provinceId)),
        userProvList: chosen.map(regionById),
      },
    },
  };
}

function addOrDelProv(ctx) {
  const account = sessionAccount(ctx);
  if (!account) return { body: REFUSALS.session };
  const id = String(ctx.params?.provinceId ?? '');
  if (!regionById(id)) return { body: REFUSALS.unknown };
  const chosen = chosenIds(ctx.state, account);
  const at = chosen.indexOf(id);
  if (at < 0) {
    chosen.push(id);
    return { body: { respCode: '000', respDesc: '添加考区成功' } };
  }
  if (id === NATIONAL) return { body: REFUSALS.national };
  chosen.splice(at, 1);
  return { body: { respCode: '000', respDesc: '删除考区成功' } };
}

// How many regions the account has chosen, as the login reports it.
function regionCount(server, account) {
  const state = server.state.handlers.regions;
  return state ? chosenIds(state, account).length : undefined;
}

const ROUTES = { 'province/loadProv': loadProv, 'province/addOrDelProv': addOrDelProv };

module.exports = {
  paths: Object.keys(ROUTES),
  initialState: () => ({ chosen: {} }),
  handle: (ctx) => ROUTES[ctx.path](ctx),
  regionCount,
};
